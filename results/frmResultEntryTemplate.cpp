/*
 * Builds the template result window on the ResultWindow frame and fills its hooks for a single
 * exam. The constructor lays out the heading, template grid, exam data frame and rich-text
 * interpretation box, then wires the events. openExam fills them from the exam, and a new result
 * starts on the department's default template. Two flags guard the text box: m_showing mutes the
 * textChanged handler while code loads text, and m_textEdited records user typing so that picking
 * another template asks first. Grid rows whose template already holds this exam's result are
 * coloured, each found through keyFor.
 */
#include "results/frmResultEntryTemplate.h"

#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "platform/clsCurrentUser.h"
#include "reporting/modReports.h"
#include "results/frmResultTemplates.h"
#include "rtf/Rtf.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextDocument>
#include <QTableWidgetItem>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace results;

namespace {

// The user's exam-information switch ("QUAVEN-HIS " / "DepartmentModule" /
// "showExamInfo", 1 by default), kept in the program's settings.
const QString kShowExamInfo = QStringLiteral("QUAVEN-HIS /DepartmentModule/showExamInfo");

// Colours for grid rows whose template already has a saved result for this exam;
// MarkTemplatesWithResult applies them.
const QColor kSavedBack(0xC0, 0xC0, 0xC0); // light grey
const QColor kSavedText(0, 0x40, 0);       // dark green

} // namespace

frmResultEntryTemplate::frmResultEntryTemplate(QWidget* parent) : ResultWindow(ResultWindowKind::Template, parent)
{
    setObjectName(QStringLiteral("frmResultEntryTemplate"));
    setWindowTitle(QStringLiteral("Result Entry"));
    configureFrame();

    buildHeading();
    buildTemplateList();
    buildExamData();
    QWidget* fraRes = buildInterpretation();
    // Both buttons are created before layOutResultArea, which places them under the template grid.
    cmdPrint = ui::button(this, "cmdPrint", QStringLiteral("Re-&Print"));
    mTemplates = ui::button(this, "mTemplates", QStringLiteral("&Templates..."));
    layOutResultArea(fraRes);

    resize(ui::twips(15000, this), ui::twips(10500, this));
    // Each neighbouring pair is linked, so Tab runs from the interpretation through the grid, the
    // reader and staff boxes and the buttons, ending at Close.
    QList<QWidget*> order{txtInterpretation, Grid1, txtReaderId, txtReader, cmdReader, txtAudioID, cmdAudio,
                          cmdSave,           cmdSavePrint, cmdPrint, mTemplates, chkExamInfo, cmdClose};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // Last, because it connects to widgets that the steps above create.
    wireEvents();
}

void frmResultEntryTemplate::configureFrame()
{
    setStaffCaption(QStringLiteral("&Prepared By:"));
    setReaderCaption(QStringLiteral("Verified &By Doctor:"));
    setLocksStoredResult(false);
    useVerifiedDateBox();
    cmdEdit->setVisible(false);
    cmdSave->setText(QStringLiteral("&Save"));
    cmdSavePrint->setText(QStringLiteral("Sa&ve/Print"));
    // cmdCancel is another name for the frame's close button, not a separate button.
    cmdCancel = cmdClose;
    cmdCancel->setText(QStringLiteral("Close/Cancel"));
    // The revenue box carries the department: openExam fills it from the exam, and saveResult
    // writes it into the header it saves.
    txtRevenueid = ui::box(fraTransaction, "txtRevenueid");
    addTransactionBox(QStringLiteral("Revenue ID"), txtRevenueid);
    txtCaseNum = ui::box(fraTransaction, "txtCaseNum");
    addTransactionBox(QStringLiteral("Case No."), txtCaseNum);
}

void frmResultEntryTemplate::buildHeading()
{
    lblPatName = ui::label(this, "lblPatName");
    QFont big = lblPatName->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    lblPatName->setFont(big);
    lblAreaSection = ui::label(this, "lblAreaSection");
    txtArea = ui::box(this, "txtArea");
    // Stays "Default" until a template is picked; Grid1_Click puts the template's description
    // here, and clearResult restores "Default".
    txtArea->setText(QStringLiteral("Default"));
}

void frmResultEntryTemplate::buildTemplateList()
{
    lblForms = ui::label(this, "lblForms", QStringLiteral("Result Forms..."));
    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 is the fixed narrow one, 1 holds the format, 2 the description, and 3 has zero
    // width. The two rows are the heading and one blank data row.
    Grid1->setCols(4);
    Grid1->setFixedCols(1);
    Grid1->setRows(2);
    Grid1->setTextMatrix(0, 1, QStringLiteral("Format"));
    Grid1->setTextMatrix(0, 2, QStringLiteral("Description"));
    Grid1->setColWidth(0, 100);
    Grid1->setColWidth(1, 800);
    Grid1->setColWidth(2, 3000);
    Grid1->setColWidth(3, 0);
    lblForms->setBuddy(Grid1);
    lblTemplateTitle = ui::label(this, "lblTemplateTitle", QStringLiteral("Template Description: "));
}

void frmResultEntryTemplate::buildExamData()
{
    chkExamInfo = ui::check(this, "chkExamInfo", QStringLiteral("Exam Info"));
    fraExamData = ui::frame(this, "fraExamData", QStringLiteral("Exam Data"));
    lblExamData = ui::label(fraExamData, "lblExamData");
    lblExamData->setWordWrap(true);
    auto* examData = new QVBoxLayout(fraExamData);
    examData->addWidget(lblExamData);
}

QWidget* frmResultEntryTemplate::buildInterpretation()
{
    auto* fraRes = ui::frame(this, "fraRes", QString());
    Label3 = ui::label(fraRes, "Label3", QStringLiteral("Interpretation:"));
    txtInterpretation = new QTextEdit(fraRes);
    txtInterpretation->setObjectName(QStringLiteral("txtInterpretation"));
    // Results are kept as RTF, and showText reads them into this box's document.
    txtInterpretation->setAcceptRichText(true);
    txtInterpretation->setMinimumWidth(ui::twips(7000, this));
    txtInterpretation->setMinimumHeight(ui::twips(3000, this));
    Label3->setBuddy(txtInterpretation);
    auto* res = new QVBoxLayout(fraRes);
    res->addWidget(Label3);
    res->addWidget(txtInterpretation, 1);
    return fraRes;
}

void frmResultEntryTemplate::layOutResultArea(QWidget* fraRes)
{
    auto* top = new QHBoxLayout;
    top->addWidget(lblPatName, 1);
    top->addWidget(new QLabel(QStringLiteral("Area:"), this));
    top->addWidget(txtArea);
    top->addWidget(lblAreaSection);
    top->addWidget(chkExamInfo);
    auto* forms = new QVBoxLayout;
    forms->addWidget(lblForms);
    forms->addWidget(Grid1, 1);
    auto* formButtons = new QHBoxLayout;
    formButtons->addWidget(mTemplates);
    formButtons->addWidget(cmdPrint);
    forms->addLayout(formButtons);
    auto* text = new QVBoxLayout;
    text->addWidget(lblTemplateTitle);
    text->addWidget(fraExamData);
    text->addWidget(fraRes, 1);
    auto* body = new QHBoxLayout;
    // The text column takes three parts of the width and the template list one.
    body->addLayout(text, 3);
    body->addLayout(forms, 1);
    resultArea()->addLayout(top);
    resultArea()->addLayout(body, 1);
}

void frmResultEntryTemplate::wireEvents()
{
    ui::on(Grid1, &FlexGrid::Click, this, &frmResultEntryTemplate::Grid1_Click);
    ui::on(chkExamInfo, &QCheckBox::clicked, this, &frmResultEntryTemplate::chkExamInfo_Click);
    ui::on(cmdPrint, &QPushButton::clicked, this, &frmResultEntryTemplate::cmdPrint_Click);
    ui::on(mTemplates, &QPushButton::clicked, this, &frmResultEntryTemplate::mTemplates_Click);
    // textChanged also fires when code sets the text. showText and clearResult raise m_showing
    // around their changes, so only user typing sets m_textEdited and marks the window dirty.
    connect(txtInterpretation, &QTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        m_textEdited = true;
        markDirty();
    });
}

TemplateResultKey frmResultEntryTemplate::keyFor(const QString& formatId) const
{
    // Identifies this exam's result on one template: header patient and ID boxes, item, reference
    // number and the format.
    return {header.txtPno->text(), header.txtId->text(), txtItemID->text(), txtRefnum->text(), formatId};
}

void frmResultEntryTemplate::showText(const QString& rtfText)
{
    // Loading raises textChanged, and the handler must not treat that as typing.
    m_showing = true;
    const rtf::ReadReport report = rtf::read(QStringView(rtfText), *txtInterpretation->document());
    m_showing = false;
    m_textEdited = false;
    // Warns only when the text was RTF and the reader reported problems; plain text passes without
    // a message.
    if (report.isRtf && !report.clean())
        MsgBox(report.message(), vbExclamation, windowTitle());
}

void frmResultEntryTemplate::openExam(const ResultExam& exam)
{
    // Read before the base call. If there was uncommitted work and it is still uncommitted
    // afterwards, the base kept it, and nothing below may overwrite those fields.
    const bool wasTyping = isUncommitted();
    ResultWindow::openExam(exam);
    if (wasTyping && isUncommitted())
        return; // the user kept what he was typing
    txtRevenueid->setText(exam.department);
    lblAreaSection->setText(exam.department);
    // A missing setting counts as 1, so exam data shows by default; any nonzero value means shown.
    const bool show = QSettings().value(kShowExamInfo, 1).toInt() != 0;
    chkExamInfo->setChecked(show);
    fraExamData->setVisible(show);
    lblPatName->setText(header.txtLastName->text() + QStringLiteral(", ") + header.txtFirstName->text()
                        + QLatin1Char(' ') + header.txtMiddleName->text());
    // A new result: the reader box is enabled and editable, and the staff member defaults to the
    // logged-in user. The text starts on the department's default template, or empty with no
    // format when there is none.
    if (!exam.editMode) {
        // A new result: the user prepares it, on the department's first template.
        txtReaderId->setEnabled(true);
        txtReaderId->setReadOnly(false);
        if (G.CurrentUser) {
            txtAudioID->setText(platform::loggedInEmployee());
            txtAudiometrist->setText(platform::loggedInEmployeeName().toUpper());
        }
        const std::optional<ResultTemplate> first = LoadDefaultTemplate(exam.department);
        showText(first ? first->rtf : QString());
        m_selectedFormatId = first ? first->formatId : QString();
        lblTemplateTitle->setText(QStringLiteral("Template Description: ") + (first ? first->description : QString()));
    }
    const QString description = ExamDescription(exam.department, exam.itemId);
    Label3->setText(QStringLiteral("Interpretation: ") + description);
    // For example, department "LAB", item "12", description "CBC", reference "R7" and amount
    // "250.00" give "LAB 12 - CBC" followed by the line "Reference No.: R7        Amount: 250.00".
    lblExamData->setText(QStringLiteral("%1 %2 - %3\nReference No.: %4        Amount: %5")
                             .arg(exam.department, exam.itemId, description, exam.refNum, exam.amount));
    mTemplates->setVisible(true);
    // Comes after the header and exam fields are set, because keyFor reads them to mark the grid.
    LoadTemplateList();
    // Nothing stored yet to print.
    cmdPrint->setEnabled(txtResultID->text().trimmed() != QLatin1String("NEW"));
    // Whatever the steps above loaded, the window starts with no typing that needs protecting.
    m_textEdited = false;
}

void frmResultEntryTemplate::clearResult()
{
    // Clearing must not count as typing or mark the window dirty.
    m_showing = true;
    txtInterpretation->clear();
    m_showing = false;
    m_textEdited = false;
    m_selectedFormatId.clear();
    lblTemplateTitle->setText(QStringLiteral("Template Description: "));
    txtArea->setText(QStringLiteral("Default"));
    txtCaseNum->clear();
    txtVerifiedDate->clear();
}

// Returns false when no result is stored under the number, and leaves the fields as they were.
bool frmResultEntryTemplate::loadResult(const QString& resultId)
{
    const std::optional<TemplateResult> r = LoadTemplateResult(resultId);
    if (!r)
        return false;
    showStored(r->readerId, r->readerName, r->staffId, r->staffName, r->verified);
    txtVerifiedDate->setText(data::formatDate(r->verified, data::fmt::ShownDate));
    showText(r->rtf);
    // Saved again, the result stays on the template it was written on.
    m_selectedFormatId = r->formatId;
    return true;
}

// Only the interpretation box is locked here.
void frmResultEntryTemplate::lockResult(bool locked) { txtInterpretation->setReadOnly(locked); }

// No checks: any text may be saved, even empty text.
std::optional<data::Refusal> frmResultEntryTemplate::checkResult() { return std::nullopt; }

QString frmResultEntryTemplate::saveResult(const ResultHeader& h)
{
    // A copy of the header whose department comes from the revenue box.
    ResultHeader withDepartment = h;
    withDepartment.department = txtRevenueid->text();
    TemplateResult r;
    r.readerId = txtReaderId->text();
    r.staffId = txtAudioID->text();
    r.rtf = rtf::writeText(*txtInterpretation->document());
    // May be empty when the department has no templates and none was picked.
    r.formatId = m_selectedFormatId;
    r.caseNum = txtCaseNum->text();
    const QString id = SaveTemplateResult(withDepartment, r);
    // The text is now committed, so a later template pick will not ask before replacing it.
    m_textEdited = false;
    return id;
}

void frmResultEntryTemplate::printResult(const QString& resultId)
{
    // The report prints the result's text; its last parameter carries it, since the
    // report reads no rich text. It is the text stored under the number, never what the
    // box shows now (edits not saved, another template picked).
    QString stored;
    // When nothing is stored under the number, the report still prints with empty text.
    if (const std::optional<TemplateResult> r = LoadTemplateResult(resultId)) {
        QTextDocument text;
        rtf::read(QStringView(r->rtf), text);
        stored = text.toPlainText();
    }
    // Parameters in order: hospital name, hospital address, result number, then the plain text.
    const std::shared_ptr<Report> report = LoadReport(ReportPath(QStringLiteral("StandardResults.rpt")),
                                                      {G.HospitalName, G.HospitalAddress, resultId, stored});
    ShowReportViewer(report, false, QStringLiteral("Report Generator"), false);
}

Recordset frmResultEntryTemplate::staffList() const
{
    // An empty list is still returned after the message.
    Recordset staff = LoadMedTechs();
    if (staff.isEmpty())
        MsgBox(QStringLiteral("No names on database."), vbOKOnly);
    return staff;
}

void frmResultEntryTemplate::LoadTemplateList()
{
    m_templates = LoadTemplates(exam().department);
    // No templates: the grid goes back to the heading and one blank row, and its cells are cleared
    // so the previous exam's templates do not remain. Grid1_Click then ignores row 1, because it
    // lies past the empty list.
    if (m_templates.empty()) {
        Grid1->setRows(2);
        for (int c = 1; c < 4; ++c)
            Grid1->setTextMatrix(1, c, QString());
        return;
    }
    // Template i sits in row i + 1; three templates give four rows, with templates in rows 1 to 3.
    // Grid1_Click maps a row back with row - 1.
    Grid1->setRows(static_cast<int>(m_templates.size()) + 1);
    for (size_t i = 0; i < m_templates.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        Grid1->setTextMatrix(r, 1, m_templates[i].formatId);
        Grid1->setTextMatrix(r, 2, m_templates[i].description);
    }
    Grid1->setColWidth(0, 100);
    Grid1->setColWidth(1, 800);
    Grid1->setColWidth(2, 3000);
    Grid1->setColWidth(3, 0);
    MarkTemplatesWithResult();
}

void frmResultEntryTemplate::MarkTemplatesWithResult()
{
    // Each data row takes one lookup. Unmarked rows get the default colours (empty QColor and
    // QBrush), so marks left from an earlier exam clear.
    for (int r = 1; r < Grid1->Rows(); ++r) {
        const bool saved = FindSavedResult(keyFor(Grid1->TextMatrix(r, 1))).has_value();
        for (int c = 1; c < Grid1->Cols(); ++c) {
            Grid1->setCellForeColor(r, c, saved ? kSavedText : QColor());
            if (QTableWidgetItem* it = Grid1->item(r, c))
                it->setBackground(saved ? QBrush(kSavedBack) : QBrush());
        }
    }
}

void frmResultEntryTemplate::Grid1_Click()
{
    // Ignores the heading row and any row past the template list.
    const int row = Grid1->Row();
    if (row < 1 || row > static_cast<int>(m_templates.size()))
        return;
    // Asks only when the user typed since the last load and the box is not blank; typed whitespace
    // is dropped without asking. If the user declines, nothing changes.
    if (m_textEdited && !txtInterpretation->toPlainText().trimmed().isEmpty()
        && !data::askBeforeDropping(QStringLiteral("Discard the text typed in the result and show the template \"%1\"?")
                                        .arg(m_templates[row - 1].description),
                                    vbQuestion, windowTitle()))
        return;
    const ResultTemplate& t = m_templates[row - 1];
    txtArea->setText(t.description);
    m_selectedFormatId = t.formatId;
    lblTemplateTitle->setText(QStringLiteral("Template Description: ") + t.description);
    // The exam's result on this template when it has one (found as the list marks it),
    // else the template itself.
    if (const std::optional<SavedTemplateResult> saved = FindSavedResult(keyFor(t.formatId)))
        showText(saved->rtf);
    else
        showText(t.rtf);
    // Switching template changes the result even without typing. m_textEdited stays false after
    // showText, so another pick will not ask.
    markDirty();
}

void frmResultEntryTemplate::chkExamInfo_Click()
{
    // Stored as 1 or 0; openExam reads it for the next exam.
    QSettings().setValue(kShowExamInfo, chkExamInfo->isChecked() ? 1 : 0);
    fraExamData->setVisible(chkExamInfo->isChecked());
}

void frmResultEntryTemplate::cmdPrint_Click()
{
    // Prefers the number SavedResultID reports and falls back to the number in the result box.
    const QString id = SavedResultID().isEmpty() ? txtResultID->text() : SavedResultID();
    printResult(id);
}

void frmResultEntryTemplate::mTemplates_Click()
{
    // The grid is not reloaded after the editor closes; template changes appear the next time
    // LoadTemplateList runs.
    auto editor = Forms::open<frmResultTemplates>();
    showModal(editor.get(), this);
}
