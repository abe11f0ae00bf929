/*
 * Builds and runs the dental chart result window on the shared result frame. Its three tabs hold
 * the yearly tooth charts, the dated examinations and the medical history, and each control is
 * registered in an array slot named like "Text1(5)". After the fixed parts are built, the record()
 * table drives the rest: it places the chart cells and examination boxes, sets the tab order,
 * lists what wireRecord watches, and fixes the order in which recordValues writes values and
 * showRecord reads them back. The frame calls the hooks: clearResult and loadResult fill the
 * record, checkResult refuses impossible dates, and saveResult books the record. A stored date
 * that a box cannot show is kept verbatim in m_keptDates until the user types over it.
 */
#include "results/frmDentalResultEntry.h"

#include "data/Messages.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace results;
using namespace dental;

namespace {

// Builds a control's name from its array and slot: elementName("Label50", 17) gives "Label50(17)".
QString elementName(const char* array, int element) { return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(element); }

// Maps an array to the name its controls carry; a value outside the listed cases falls through to
// an empty name.
const char* arrayName(Array a)
{
    switch (a) {
    case Array::Text1: return "Text1";
    case Array::Text2: return "Text2";
    case Array::Text3: return "Text3";
    case Array::Text4: return "Text4";
    case Array::Text5: return "Text5";
    case Array::Check1: return "Check1";
    case Array::txtDate1: return "txtDate1";
    }
    return "";
}

// A tooth cell's width, a little narrower than the design's 465 twips: two charts and
// the buttons then fit a screen 1366 wide, and a cell still shows a code like "RPD".
constexpr int kCellWidth = 420;

// A long caption of a listed item stands on two lines, broken at the blank nearest its
// middle, so that the history's two halves fit beside each other.
QString twoLines(const QString& caption)
{
    // A caption of 40 characters or fewer is returned whole.
    if (caption.size() <= 40)
        return caption;
    const int middle = int(caption.size()) / 2;
    int best = -1;
    // Only a strictly nearer blank replaces the best one, so on a tie the earlier blank wins: with
    // 44 characters the middle is 22, and blanks at 20 and 24 are both 2 away, so 20 is kept.
    for (int i = 0; i < caption.size(); ++i)
        if (caption[i] == u' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    // A long caption with no blank is returned as it is.
    if (best < 0)
        return caption;
    QString out = caption;
    out[best] = u'\n';
    return out;
}

// A sunken separator line, horizontal or vertical as the shape asks.
QFrame* rule(QWidget* parent, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The legend of the chart's codes: four columns of code and meaning.
struct LegendEntry {
    const char* codeName;
    const char* code;
    const char* meaningName;
    const char* meaning;
};
// Indexed [column][row]: four legend columns of five rows each. A null entry leaves its grid cell
// empty, so the fourth column shows its three codes in rows 1 to 3.
constexpr LegendEntry kLegend[4][5] = {
    {{"Label31", " / ", "Label2", "Caries free"},
     {"Label32", "D  ", "Label3", "Caries indicated for filling"},
     {"Label33", "X  ", "Label10", "Caries indicated for extraction"},
     {"Label34", "RF", "Label11", "Root Fragment"},
     {"Label35", "RC", "Label12", "Recurrent Caries"}},
    {{"Label36", "J   ", "Label13", "Jacket Crown"},
     {"Label37", "AB", "Label14", "Abutment"},
     {"Label38", "AM", "Label15", "Amalgam"},
     {"Label39", "Co", "Label16", "Composit"},
     {"Label40", "TF", "Label17", "Temporary Filling"}},
    {{"Label41", "RPD", "Label18", "Removal partial Denture"},
     {"Label42", "Im", "Label19", "Impacted"},
     {"Label43", "M  ", "Label24", "Missing"},
     {"Label44", "Un", "Label26", "Unerupted"},
     {"Label45", "S  ", "Label27", "Supernurmerary"}},
    {{nullptr, nullptr, nullptr, nullptr},
     {"Label46", "CD", "Label28", "Complete Denture"},
     {"Label47", "P  ", "Label29", "Pontic"},
     {"Label48", "In", "Label30", "Inlay"},
     {nullptr, nullptr, nullptr, nullptr}},
};

} // namespace

frmDentalResultEntry::frmDentalResultEntry(QWidget* parent) : ResultWindow(ResultWindowKind::Dental, parent)
{
    setObjectName(QStringLiteral("frmDentalResultEntry"));
    setWindowTitle(QStringLiteral("Form1"));
    // A stored chart opens straight for a change, so "Edit" has no use and is hidden below.
    setLocksStoredResult(false);
    withoutReaderAndStaff();
    cmdEdit->setVisible(false);

    // Hospital Info: the patient type beside the ID number, and the attending doctor.
    auto* hosp = static_cast<QGridLayout*>(header.fraHospitalInfo->layout());
    // The patient type box goes into the hospital grid's first row, fifth column. Row 3 takes the
    // attending doctor's caption and boxes.
    header.txtInOut->setVisible(true);
    header.txtInOut->setAlignment(Qt::AlignCenter);
    header.txtInOut->setMaximumWidth(ui::twips(375, this));
    hosp->addWidget(header.txtInOut, 0, 4);
    txtDoctorName = ui::box(header.fraHospitalInfo, "txtDoctorName");
    txtAttendingDr = ui::box(header.fraHospitalInfo, "txtAttendingDr");
    ui::labelled(hosp, 3, 0, QStringLiteral("Attending Dr.:"), txtDoctorName);
    hosp->addWidget(txtAttendingDr, 3, 2, 1, 3);

    // Transaction Info: the item and the amount stay hidden; revenue, result date, case.
    txtItemID->setObjectName(QStringLiteral("txtItemID(0)"));
    // The item and amount boxes are hidden together with any label whose buddy they are, so no
    // caption stands over an empty place.
    for (QLineEdit* hidden : {txtItemID, txtAmount}) {
        hidden->setVisible(false);
        for (QLabel* l : fraTransaction->findChildren<QLabel*>())
            if (l->buddy() == hidden)
                l->setVisible(false);
    }
    txtRevenueid = ui::box(fraTransaction, "txtRevenueid");
    addTransactionBox(QStringLiteral("Revenue ID"), txtRevenueid);
    // The frame's plain verified-date box serves as the chart's result date; loadResult fills it
    // from the stored record.
    addTransactionBox(QStringLiteral("Result Date"), txtVerifiedDate);
    txtVerifiedDate->setVisible(true);
    txtCaseNum = ui::box(fraTransaction, "txtCaseNum", false);
    addTransactionBox(QStringLiteral("Case #"), txtCaseNum);

    // Transaction Info beside the patient header, so that two yearly charts stand side
    // by side with the buttons on a screen 1366 wide; on a smaller screen the charts
    // scroll and the buttons stay in view beside them.
    buttonsBesideForm();
    // The transaction frame leaves the button column and joins the patient header row with a
    // stretch factor of 2.
    buttonColumn()->removeWidget(fraTransaction);
    headerRow()->addWidget(fraTransaction, 2);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildCharts(), QStringLiteral("Date of Examination 1"));
    SSTab1->addTab(buildExaminations(), QStringLiteral("Date of Examination 2"));
    SSTab1->addTab(buildHistory(), QStringLiteral("Medical History"));
    resultArea()->addWidget(SSTab1, 1);

    // The buttons, top to bottom, and the exam's item box under them. No printed form of
    // the dental record exists: the two print buttons stand, but cannot be pressed.
    cmdSaveOnly = cmdSave;
    cmdSaveOnly->setObjectName(QStringLiteral("cmdSaveOnly"));
    cmdSaveOnly->setText(QStringLiteral("Save Only"));
    cmdPrintSave = cmdSavePrint;
    cmdPrintSave->setObjectName(QStringLiteral("cmdPrintSave"));
    cmdPrintSave->setText(QStringLiteral("Save and Print"));
    cmdPrintSave->setEnabled(false);
    cmdPrintOnly = ui::button(this, "cmdPrintOnly", QStringLiteral("Print only"));
    cmdPrintOnly->setEnabled(false);
    for (QPushButton* b : {cmdPrintOnly, cmdPrintSave})
        b->setToolTip(QStringLiteral("The dental chart has no printed form."));
    cmdClose->setText(QStringLiteral("Exit / Close"));
    QVBoxLayout* column = buttonColumn();
    // All four frame buttons leave the column. The print-only button and the renamed ones come
    // back in the new order, each at least 615 twips tall, and "Edit" is not put back.
    for (QPushButton* b : {cmdSave, cmdSavePrint, cmdEdit, cmdClose})
        column->removeWidget(b);
    for (QPushButton* b : {cmdPrintOnly, cmdPrintSave, cmdSaveOnly, cmdClose}) {
        b->setMinimumHeight(ui::twips(615, this));
        column->addWidget(b);
    }
    // The exam's item number stands under the buttons; saveResult hands its text to
    // SaveDentalRecord beside the booked header. The stretch below keeps the column packed at the
    // top.
    txtItemID84 = ui::box(this, "txtItemID(84)", false);
    column->addWidget(txtItemID84);
    column->addStretch(3);

    // Tab order: the record in the table's order (each chart's date and teeth, each
    // examination from its date down, the history question by question), then the
    // buttons.
    QList<QWidget*> order;
    // Check boxes come from Check1 and every other item from its text array. The shaded chart
    // boxes and the history bar are not record items, so they stay out of the chain.
    for (const Item& item : record())
        order << (item.kind == Kind::Flag ? static_cast<QWidget*>(Check1[item.element]) : textBox(item.array, item.element));
    order << txtItemID84 << txtCaseNum << cmdSaveOnly << cmdClose;
    // Chains each widget to the next, so Tab walks the list in the order it was built.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // wireRecord needs every record control to exist already; clearResult then shows a blank
    // record.
    wireRecord();
    clearResult();
}

// A width is fixed, in twips, only when it is positive. With 0 the box stretches with its layout,
// as the history's detail boxes do.
QLineEdit* frmDentalResultEntry::recordBox(QWidget* parent, const QString& name, int widthTwips)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (widthTwips > 0)
        b->setFixedWidth(ui::twips(widthTwips, this));
    return b;
}

// A date box is 1545 twips wide, passes its focus and clicks through this window's eventFilter,
// and is registered in txtDate1 under its element.
QLineEdit* frmDentalResultEntry::dateBox(QWidget* parent, int element)
{
    auto* b = recordBox(parent, elementName("txtDate1", element), 1545);
    // A digit at each place of mm/dd/yyyy, a blank where none is typed yet.
    b->setInputMask(QStringLiteral("00/00/0000; "));
    b->installEventFilter(this);
    txtDate1[element] = b;
    return b;
}

QCheckBox* frmDentalResultEntry::flagBox(QWidget* parent, int element, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(elementName("Check1", element));
    Check1[element] = c;
    return c;
}

// Answers the array that holds a year's chart cells: Text2, Text3 and Text4 answer themselves, and
// any other array answers Text1.
std::array<QLineEdit*, 84>& frmDentalResultEntry::chartArray(Array array)
{
    switch (array) {
    case Array::Text2: return Text2;
    case Array::Text3: return Text3;
    case Array::Text4: return Text4;
    default: return Text1;
    }
}

// at() throws std::out_of_range for a slot beyond the array. Check1 answers null because its
// controls are check boxes, not line edits.
QLineEdit* frmDentalResultEntry::textBox(Array array, int element) const
{
    switch (array) {
    case Array::Text1: return Text1.at(element);
    case Array::Text2: return Text2.at(element);
    case Array::Text3: return Text3.at(element);
    case Array::Text4: return Text4.at(element);
    case Array::Text5: return Text5.at(element);
    case Array::txtDate1: return txtDate1.at(element);
    case Array::Check1: return nullptr;
    }
    return nullptr;
}

QWidget* frmDentalResultEntry::buildLegend()
{
    // Each code goes in an even grid column (2 × column), underlined, with its meaning in the odd
    // column to its right.
    fraLegend = ui::frame(this, "fraLegend", QStringLiteral("LEGEND: Condition / Restoration / Prosthetic Appliance"));
    auto* grid = new QGridLayout(fraLegend);
    grid->setVerticalSpacing(2);
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 5; ++row) {
            const LegendEntry& e = kLegend[col][row];
            if (!e.code)
                continue;
            QLabel* code = ui::label(fraLegend, e.codeName, QString::fromLatin1(e.code));
            QFont underlined = code->font();
            underlined.setUnderline(true);
            code->setFont(underlined);
            grid->addWidget(code, row, 2 * col);
            grid->addWidget(ui::label(fraLegend, e.meaningName, QString::fromLatin1(e.meaning)), row, 2 * col + 1);
        }
    return fraLegend;
}

QWidget* frmDentalResultEntry::buildCharts()
{
    auto* page = new QWidget(this);
    auto* years = new QGridLayout(page);
    // The legend of the codes the cells take, over the charts.
    years->addWidget(buildLegend(), 0, 0, 1, 2, Qt::AlignLeft);
    // Years stand two to a grid row: year y goes to row 1 + y/2, column y % 2, so the third year
    // (y = 2) lands in row 2, column 0.
    for (int y = 0; y < kYears; ++y) {
        const Year& year = Years[y];
        auto* frame = new QFrame(page);
        frame->setObjectName(QStringLiteral("fraYear%1").arg(y + 1));
        frame->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(frame);
        grid->setHorizontalSpacing(2);
        grid->setVerticalSpacing(2);
        Label49[year.dateElement] = ui::label(frame, "", QString::fromLatin1(year.caption));
        Label49[year.dateElement]->setObjectName(elementName("Label49", year.dateElement));
        grid->addWidget(Label49[year.dateElement], 0, 0, 1, 3);
        grid->addWidget(dateBox(frame, year.dateElement), 0, 3, 1, 4, Qt::AlignLeft);
        Label49[year.dateElement]->setBuddy(txtDate1[year.dateElement]);

        std::array<QLineEdit*, 84>& cells = chartArray(year.cells);
        std::array<bool, kChartElements> used{};
        // Screen rows: the tooth numbers and cells of each chart row, the shaded boxes
        // between the permanent cells and their numbers.
        constexpr int cellRow[4] = {2, 3, 8, 9};
        constexpr int numberRow[4] = {1, 5, 6, 10};
        // Only this year's Charts text items become cells. The field is the tooth position p:
        // toothRow(p) picks one of four chart rows, which cellRow and numberRow map onto screen
        // rows, and toothColumn(p) picks the column. The tooth's number label is Label50 slot
        // kTeeth × y + p, so each year's labels follow the previous year's.
        for (const Item& item : record()) {
            if (item.statement != Statement::Charts || item.group != y || item.kind != Kind::Text)
                continue;
            const int p = item.field;
            QLineEdit* cell = recordBox(frame, elementName(arrayName(year.cells), item.element), kCellWidth);
            cells[item.element] = cell;
            // The slots marked here are the ones a tooth took; every slot left unmarked becomes a
            // shaded box below.
            used[item.element] = true;
            grid->addWidget(cell, cellRow[toothRow(p)], toothColumn(p));
            const int labelElement = kTeeth * y + p;
            QLabel* number = ui::label(frame, "", QString::number(ToothOrder[p].fdi));
            number->setObjectName(elementName("Label50", labelElement));
            number->setAlignment(Qt::AlignCenter);
            Label50[labelElement] = number;
            grid->addWidget(number, numberRow[toothRow(p)], toothColumn(p));
        }
        // The elements no tooth takes are the shaded boxes: the first sixteen under the
        // upper permanent teeth, the others above the lower ones. They hold no data.
        int shaded = 0;
        // The first sixteen shaded boxes fill row 4 from the left and the rest fill row 7: the
        // seventeenth (shaded 16) lands in row 7, column 0. They are disabled, skip focus and show
        // " X".
        for (int e = 0; e < kChartElements; ++e) {
            if (used[e])
                continue;
            QLineEdit* box = recordBox(frame, elementName(arrayName(year.cells), e), kCellWidth);
            box->setText(QStringLiteral(" X"));
            box->setAlignment(Qt::AlignCenter);
            box->setEnabled(false);
            box->setFocusPolicy(Qt::NoFocus);
            box->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 255, 192); }"));
            cells[e] = box;
            grid->addWidget(box, shaded < 16 ? 4 : 7, shaded % 16);
            ++shaded;
        }
        // Row 5 carries the second chart row's tooth numbers; it keeps at least 120 twips of
        // height.
        grid->setRowMinimumHeight(5, ui::twips(120, this));
        years->addWidget(frame, 1 + y / 2, y % 2);
    }
    // The row below the frames and the column beside them take the spare space, so the charts keep
    // their size at the top left.
    years->setRowStretch(3, 1);
    years->setColumnStretch(2, 1);
    return page;
}

QWidget* frmDentalResultEntry::buildExaminations()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    // Captions down the left: the date, the age, the seven findings, the P/T headings,
    // the seven counts.
    auto caption = [&](int element, const QString& text, int row) {
        Label49[element] = ui::label(page, "", text);
        Label49[element]->setObjectName(elementName("Label49", element));
        grid->addWidget(Label49[element], row, 0);
    };
    caption(4, QStringLiteral("Date of Examination:"), 0);
    caption(5, QStringLiteral("AGE:"), 1);
    for (int j = 0; j < kFindings; ++j)
        caption(6 + j, QString::fromLatin1(Findings[j].caption), 3 + j);
    for (int j = 0; j < kFindings; ++j)
        caption(13 + j, QString::fromLatin1(Counts[j].caption), 12 + j);
    // Two horizontal rules, at rows 2 and 10, span the caption column and three columns per
    // examination.
    grid->addWidget(rule(page, QFrame::HLine), 2, 0, 1, 1 + 3 * kExaminations);
    grid->addWidget(rule(page, QFrame::HLine), 10, 0, 1, 1 + 3 * kExaminations);

    // Examination k starts at column 1 + 3(k−1) with a vertical rule over 19 rows. Its P and T
    // headings are Label49 slots 20 + 2(k−1) and the next one, in row 11. For k = 2 the rule is in
    // column 4, P (slot 22) in column 5 and T (slot 23) in column 6.
    for (int k = 1; k <= kExaminations; ++k) {
        const int col = 1 + 3 * (k - 1);
        grid->addWidget(rule(page, QFrame::VLine), 0, col, 19, 1);
        for (int half = 0; half < 2; ++half) {
            const int element = 20 + 2 * (k - 1) + half;
            Label49[element] = ui::label(page, "", half == 0 ? QStringLiteral("P") : QStringLiteral("T"));
            Label49[element]->setObjectName(elementName("Label49", element));
            Label49[element]->setAlignment(Qt::AlignCenter);
            QFont bold = Label49[element]->font();
            bold.setBold(true);
            Label49[element]->setFont(bold);
            grid->addWidget(Label49[element], 11, col + 1 + half);
        }
    }
    // Examination groups count from 1, so group k's boxes start at column 2 + 3(k−1), just right
    // of its rule. Field 0 is the date and field 1 the age, each spanning both columns.
    for (const Item& item : record()) {
        if (item.statement != Statement::Examinations)
            continue;
        const int col = 2 + 3 * (item.group - 1);
        if (item.field == 0) {
            grid->addWidget(dateBox(page, item.element), 0, col, 1, 2);
        } else if (item.field == 1) {
            QLineEdit* age = recordBox(page, elementName("Text5", item.element), 2025);
            Text5[item.element] = age;
            grid->addWidget(age, 1, col, 1, 2);
        } else if (item.kind == Kind::Flag) {
            const int j = (item.field - 2) / 2;
            const bool yes = (item.field - 2) % 2 == 1;
            grid->addWidget(flagBox(page, item.element, yes ? QStringLiteral("YES") : QStringLiteral("NO")), 3 + j,
                            col + (yes ? 1 : 0));
        } else {
            const int j = (item.field - 16) / 2;
            const bool second = (item.field - 16) % 2 == 1;
            QLineEdit* count = recordBox(page, elementName("Text5", item.element), 945);
            Text5[item.element] = count;
            grid->addWidget(count, 12 + j, col + (second ? 1 : 0));
        }
    }
    // The row and column past the last ones used take the spare space, keeping the grid packed at
    // the top left.
    grid->setRowStretch(19, 1);
    grid->setColumnStretch(1 + 3 * kExaminations, 1);
    return page;
}

QWidget* frmDentalResultEntry::buildHistory()
{
    auto* page = new QWidget(this);
    auto* halves = new QHBoxLayout(page);
    QGridLayout* side[2] = {new QGridLayout, new QGridLayout};
    int row[2] = {0, 0};
    // Column 0, the captions, takes each half's spare width, which pushes the NO and YES boxes to
    // the right edge.
    for (QGridLayout* g : side) {
        g->setVerticalSpacing(4);
        g->setColumnStretch(0, 1);
    }
    // q.right sends each question to the left or right half, each with its own running row
    // counter.
    for (const Question& q : Questions) {
        QGridLayout* grid = side[q.right ? 1 : 0];
        int& r = row[q.right ? 1 : 0];
        QLabel* caption = ui::label(page, "", QString::fromLatin1(q.caption));
        caption->setObjectName(elementName("Label49", q.label));
        Label49[q.label] = caption;
        // A caption beginning "If so", or a right-half caption not beginning with a digit, is
        // indented 480 twips as a sub-question.
        const bool detailCaption = QLatin1String(q.caption).startsWith(QLatin1String("If so"));
        const bool subQuestion = q.right && !(q.caption[0] >= '0' && q.caption[0] <= '9');
        grid->addWidget(caption, r, 0, Qt::AlignLeft);
        if (detailCaption || subQuestion)
            caption->setIndent(ui::twips(480, this));
        // A question's own "NO" and "YES" stand on its row; a detail box under it; the
        // listed items (allergies, conditions) in two columns below.
        std::vector<const HistoryItem*> listed;
        // Items are matched to the question by its label slot. A NO or YES flag joins the
        // caption's row in column 1 or 2. The first text item met before any listed item becomes
        // the detail box on the next row and the caption's buddy. Everything else is listed,
        // including a text item that comes after a listed one.
        for (const HistoryItem& h : History) {
            if (h.question != q.label)
                continue;
            const QString text = QString::fromLatin1(h.caption);
            if (h.kind == Kind::Flag && (text == QLatin1String("NO") || text == QLatin1String("YES"))) {
                grid->addWidget(flagBox(page, h.element, text), r, text == QLatin1String("NO") ? 1 : 2);
            } else if (h.kind == Kind::Text && listed.empty()) {
                QLineEdit* detail = recordBox(page, elementName("Text5", h.element), 0);
                Text5[h.element] = detail;
                caption->setBuddy(detail);
                grid->addWidget(detail, ++r, 0, 1, 3);
            } else {
                listed.push_back(&h);
            }
        }
        // Moves past the question's last row; a question with nothing listed ends here.
        ++r;
        if (listed.empty())
            continue;
        // Conditions from kConditionsRightColumn on stand in the right column, and of the
        // allergies the last two and their detail box.
        auto* block = new QGridLayout;
        // Question 49 splits by element, with items from kConditionsRightColumn on going right.
        // Any other question puts the first half, rounded up, on the left: of five listed items,
        // three go left and two go right.
        const int split = q.label == 49 ? kConditionsRightColumn : -1;
        const int leftCount = split < 0 ? int(listed.size() + 1) / 2 : 0;
        int left = 0, right = 0;
        for (size_t i = 0; i < listed.size(); ++i) {
            const HistoryItem& h = *listed[i];
            const bool inRight = split < 0 ? int(i) >= leftCount : h.element >= split;
            QWidget* w;
            if (h.kind == Kind::Flag) {
                w = flagBox(page, h.element, twoLines(QString::fromLatin1(h.caption)));
            } else {
                QLineEdit* detail = recordBox(page, elementName("Text5", h.element), 0);
                Text5[h.element] = detail;
                w = detail;
            }
            // Each column keeps its own row count, so the two columns fill independently from the
            // top.
            block->addWidget(w, inRight ? right++ : left++, inRight ? 1 : 0);
        }
        // The block is indented 360 twips and takes the question's next row.
        block->setContentsMargins(ui::twips(360, this), 0, 0, 0);
        grid->addLayout(block, r++, 0, 1, 3);
    }
    // A stretch row after each half's last row keeps its questions packed at the top.
    for (int s = 0; s < 2; ++s)
        side[s]->setRowStretch(row[s], 1);

    // The black bar between the halves holds no data.
    QLineEdit* bar = recordBox(page, elementName("Text5", kHistoryDivider), 120);
    bar->setEnabled(false);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setStyleSheet(QStringLiteral("QLineEdit { background: black; border: none; }"));
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    Text5[kHistoryDivider] = bar;
    halves->addLayout(side[0], 1);
    halves->addWidget(bar);
    halves->addLayout(side[1], 1);
    return page;
}

bool frmDentalResultEntry::eventFilter(QObject* watched, QEvent* event)
{
    // An empty date box is typed from its first place, wherever it was clicked.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease)
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && dateBoxValue(box->displayText()).isEmpty())
            box->setCursorPosition(0);
    // The event is never consumed here; the frame's filter still gets it and decides its result.
    return ResultWindow::eventFilter(watched, event);
}

void frmDentalResultEntry::wireRecord()
{
    // The item and case boxes are watched along with every record control.
    QList<QObject*> watched{txtItemID84, txtCaseNum};
    for (const Item& item : record()) {
        if (item.kind == Kind::Flag) {
            watched << Check1[item.element];
            continue;
        }
        QLineEdit* box = textBox(item.array, item.element);
        watched << box;
        // A date typed over is the typed one, no longer the one kept as stored.
        if (item.kind == Kind::Date) {
            const int element = item.element;
            // textEdited fires only on the user's typing, not on setText, so showRecord filling a
            // box leaves its kept date in place.
            connect(box, &QLineEdit::textEdited, this, [this, element] { m_keptDates.erase(element); });
        }
    }
    watchChanges(watched);
}

// One string per record item, in the record's order, which is also the order showRecord reads: a
// flag as "1" or "0", a date as its kept stored value or else what dateBoxValue makes of the box,
// and text as typed.
DentalValues frmDentalResultEntry::recordValues() const
{
    DentalValues out;
    out.reserve(record().size());
    for (const Item& item : record()) {
        switch (item.kind) {
        case Kind::Flag: out.push_back(Check1[item.element]->isChecked() ? QStringLiteral("1") : QStringLiteral("0")); break;
        case Kind::Date: {
            const auto kept = m_keptDates.find(item.element);
            out.push_back(kept != m_keptDates.end() ? kept->second : dateBoxValue(txtDate1[item.element]->displayText()));
            break;
        }
        case Kind::Text: out.push_back(textBox(item.array, item.element)->text()); break;
        }
    }
    return out;
}

void frmDentalResultEntry::showRecord(const DentalValues& values)
{
    // Dropping the kept dates first means none from the previous record survives.
    m_keptDates.clear();
    const std::vector<Item>& items = record();
    // Walks only as far as the shorter of the record and the values; boxes past a short value list
    // keep what they showed.
    for (size_t i = 0; i < items.size() && i < values.size(); ++i) {
        const Item& item = items[i];
        switch (item.kind) {
        case Kind::Flag: Check1[item.element]->setChecked(values[i] == QLatin1String("1")); break;
        case Kind::Date: {
            // When dateForBox cannot show a stored date, the box is left empty and the value is
            // kept verbatim, so recordValues writes it back unchanged unless the user types in
            // that box.
            const std::optional<QString> shown = dateForBox(values[i]);
            txtDate1[item.element]->setText(shown.value_or(QString()));
            txtDate1[item.element]->setCursorPosition(0);
            if (!shown)
                m_keptDates[item.element] = values[i];
            break;
        }
        case Kind::Text: {
            QLineEdit* box = textBox(item.array, item.element);
            box->setText(values[i]);
            box->setCursorPosition(0);
            break;
        }
        }
    }
}

void frmDentalResultEntry::openExam(const ResultExam& exam)
{
    // Notes whether the window held unsaved typing before the frame handled the exam. If it still
    // holds it afterwards, the exam's own boxes are not refilled.
    const bool wasTyping = isUncommitted();
    ResultWindow::openExam(exam);
    if (wasTyping && isUncommitted())
        return; // the user kept what he was typing
    // Otherwise the revenue box shows the exam's department and the item box its item. The
    // attending doctor comes from the patient header looked up by the exam's keys, and the charts
    // tab comes forward.
    txtRevenueid->setText(exam.department);
    txtItemID84->setText(exam.itemId);
    txtAttendingDr->setText(patients::header({exam.hospNum, exam.idNum, exam.patientName, exam.patientType}).doctor);
    SSTab1->setCurrentIndex(0);
}

void frmDentalResultEntry::clearResult()
{
    showRecord(blankDentalRecord());
    // The case box gets a single blank rather than being emptied; the doctor boxes are emptied.
    txtCaseNum->setText(QStringLiteral(" "));
    txtDoctorName->clear();
    txtAttendingDr->clear();
}

bool frmDentalResultEntry::loadResult(const QString& resultId)
{
    // Only a result number loads a record; the record is the exam's own, found by the
    // keys the work list handed with it.
    bool numeric = !resultId.isEmpty();
    // Accepts only digits: an empty number, or one like "12A", answers false with no lookup.
    for (const QChar c : resultId)
        numeric = numeric && c.isDigit();
    if (!numeric)
        return false;
    // The record is looked up by the exam's hospital and ID numbers together with the result
    // number.
    const std::optional<DentalRecordData> stored = LoadDentalRecord(exam().hospNum, exam().idNum, resultId);
    if (!stored)
        return false;
    showRecord(stored->values);
    // The stored verified date goes into the result date box as text.
    txtVerifiedDate->setText(stored->verifiedDate);
    return true;
}

// The chart has no locked state, so its controls stay open for entry whatever the frame asks.
void frmDentalResultEntry::lockResult(bool) {}

std::optional<data::Refusal> frmDentalResultEntry::checkResult()
{
    // The masked boxes take any digits: a day the calendar does not have is refused
    // before anything is written, naming its box. A date kept as it was stored is not
    // the user's typing and stays as it is.
    for (const Item& item : record()) {
        // Only dates the user may have typed are checked; kept stored dates are skipped.
        if (item.kind != Kind::Date || m_keptDates.count(item.element))
            continue;
        QLineEdit* box = txtDate1[item.element];
        if (isPossibleBoxDate(box->displayText()))
            continue;
        // Names the box by its year's caption without colons, or as "Date of Examination" with its
        // group number.
        const QString name = item.statement == Statement::Charts
            ? QString::fromLatin1(Years[item.group].caption).remove(QLatin1Char(':'))
            : QStringLiteral("Date of Examination %1").arg(item.group);
        // The tab holding the box is brought forward so the control the refusal names can be seen.
        // The first bad date in record order is the one refused.
        for (int tab = 0; tab < SSTab1->count(); ++tab)
            if (SSTab1->widget(tab)->isAncestorOf(box))
                SSTab1->setCurrentIndex(tab);
        return data::Refusal{QStringLiteral("%1 is not a valid date: %2. Please correct it; nothing was saved.")
                           .arg(name, box->displayText()),
                       box->objectName()};
    }
    return std::nullopt;
}

QString frmDentalResultEntry::saveResult(const ResultHeader& h)
{
    // The exam as the work list handed it books the result, whatever its item box holds.
    ResultHeader booked = h;
    // The booked item and department come from the exam, not from the boxes, which the user can
    // edit; the item box's text goes to SaveDentalRecord separately.
    booked.itemId = exam().itemId;
    booked.department = exam().department;
    const QString id = SaveDentalRecord(booked, txtItemID84->text(), recordValues());
    // The kept dates are dropped only after SaveDentalRecord has returned.
    m_keptDates.clear();
    return id;
}

// Printing does nothing; the constructor leaves both print buttons disabled.
void frmDentalResultEntry::printResult(const QString&) {}

// Entry starts at the first year's chart date.
QWidget* frmDentalResultEntry::firstEntry() const { return txtDate1[Years[0].dateElement]; }
