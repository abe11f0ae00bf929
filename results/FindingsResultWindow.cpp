// Holds what frmEMGResult, frmEEGResult and frmStandardResult share: the findings
// result window.
#include "results/FindingsResultWindow.h"

#include "ui/FormParts.h"
#include "data/Formats.h"
#include "ui/Layout.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

namespace {

// A box of several lines that asks for a few lines' room, not a page's: the window
// gives the findings what is left.
class TextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Twips are converted for this widget: 3000 by 900 is preferred and 1500 by 700 is the least,
    // so the grid's stretch rows share out the rest.
    QSize sizeHint() const override { return {ui::twips(3000, this), ui::twips(900, this)}; }
    QSize minimumSizeHint() const override { return {ui::twips(1500, this), ui::twips(700, this)}; }
};

QPlainTextEdit* textBox(QWidget* parent, const QString& name)
{
    auto* t = new TextBox(parent);
    t->setObjectName(name);
    // Enter starts a new line; Tab moves on, as in the other boxes of the window.
    t->setTabChangesFocus(true);
    // Every findings box and the interpretation box are capped at kFindingsTextLength characters.
    ui::limitLength(t, kFindingsTextLength);
    return t;
}

} // namespace

// Builds the two bold centred title lines and a grid of findings and interpretation boxes into the
// frame's result area. It then chains the tab order through the frame's reader and staff boxes and
// watches the typed boxes for changes.
FindingsResultWindow::FindingsResultWindow(const Layout& layout, QWidget* parent)
    : ResultWindow(layout.kind, parent), m_kind(layout.kind)
{
    setWindowTitle(layout.title);
    setStaffCaption(layout.staffCaption);

    lblHeading = ui::label(this, "lblHeading", layout.heading);
    lblSubHeading = ui::label(this, "lblSubHeading", layout.subHeading);
    for (QLabel* l : {lblHeading, lblSubHeading}) {
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    // The number of findings boxes comes from the kind's findings layout, not from the Layout
    // passed in.
    const int count = findingsLayout(layout.kind).findings;
    // Several findings side by side, two to a line, each numbered; one finding takes
    // the whole width. The interpretation runs across under them.
    auto* grid = new QGridLayout;
    auto* findingsCaption = ui::label(this, "lblFindings", QStringLiteral("&Findings:"));
    grid->addWidget(findingsCaption, 0, 0, 1, 4);
    const int perLine = count > 1 ? 2 : 1;
    int row = 1;
    for (int i = 0; i < count; ++i) {
        QPlainTextEdit* box = textBox(this, findingsBoxName(count, i));
        txtFindings << box;
        // Each line of boxes takes two grid rows, leaving the row under it free. Example with four
        // findings: boxes sit at rows 1 and 3, in columns 1 and 3, with their numbers in columns 0
        // and 2.
        const int line = row + (i / perLine) * 2;
        const int col = (i % perLine) * 2;
        if (count > 1)
            grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), this), line, col, Qt::AlignTop);
        // A single finding spans columns 1 to 3, so it takes the same width as the interpretation
        // below.
        grid->addWidget(box, line, col + 1, 1, count > 1 ? 1 : 3);
        grid->setRowStretch(line, 1);
    }
    // Rounds up to whole lines of two rows each. Four findings move row from 1 to 5, and one
    // finding moves it from 1 to 3.
    row += ((count + perLine - 1) / perLine) * 2;
    // The Findings caption's access key moves focus to the first box.
    findingsCaption->setBuddy(txtFindings.first());
    if (count > 1 && !layout.findingsNote.isEmpty())
        grid->addWidget(ui::label(this, "lblFindingsNote", layout.findingsNote), row - 2 + 1, 3);
    txtInterpretation = textBox(this, QStringLiteral("txtInterpretation"));
    auto* interpretationCaption = ui::label(this, "lblInterpretation", QStringLiteral("&Interpretation:"));
    interpretationCaption->setBuddy(txtInterpretation);
    // The caption takes the row after the findings, and the interpretation box the row under it
    // across columns 1 to 3.
    grid->addWidget(interpretationCaption, row++, 0, 1, 4);
    grid->addWidget(txtInterpretation, row, 1, 1, 3);
    grid->setRowStretch(row, 1);
    // Only the box columns grow. The number columns 0 and 2 keep their label width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    resultArea()->addWidget(lblHeading);
    resultArea()->addWidget(lblSubHeading);
    resultArea()->addLayout(grid, 1);

    // The tab order runs from the reader and staff boxes to the findings in order, then the
    // interpretation, then the four buttons.
    QList<QWidget*> order{txtReaderId, txtReader, cmdReader, txtAudioID, cmdAudio};
    for (QPlainTextEdit* t : txtFindings)
        order << t;
    order << txtInterpretation << cmdSave << cmdSavePrint << cmdEdit << cmdClose;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    resize(ui::twips(13500, this), ui::twips(9000, this));

    // Only the typed boxes are watched here. The frame's wireEvents already watches the reader and
    // staff boxes.
    QList<QObject*> typed{txtInterpretation};
    for (QPlainTextEdit* t : txtFindings)
        typed << t;
    watchChanges(typed);
}

// Ids are trimmed, while names and texts stay as typed. Findings are listed in box order, one
// entry per box.
FindingsResult FindingsResultWindow::typedResult() const
{
    FindingsResult r;
    r.readerId = txtReaderId->text().trimmed();
    r.readerName = txtReader->text();
    r.staffId = txtAudioID->text().trimmed();
    r.staffName = txtAudiometrist->text();
    for (const QPlainTextEdit* t : txtFindings)
        r.findings << t->toPlainText();
    r.interpretation = txtInterpretation->toPlainText();
    return r;
}

void FindingsResultWindow::clearResult()
{
    for (QPlainTextEdit* t : txtFindings)
        t->clear();
    txtInterpretation->clear();
}

bool FindingsResultWindow::loadResult(const QString& resultId)
{
    // False when the engine of this kind finds no result under the id. openExam then shows the
    // window empty.
    const std::optional<FindingsResult> r = LoadFindingsResult(m_kind, resultId);
    if (!r)
        return false;
    showStored(r->readerId, r->readerName, r->staffId, r->staffName, r->stored);
    // The printed date follows the picker, which shows the stored date.
    if (r->stored.isValid())
        dtpVerifiedDate->setDate(r->stored.date());
    // Called directly because the picker's dateChanged does not fire when the date is unchanged.
    // When the stored date is invalid, txtPicker shows the date openExam set, today.
    dtpVerifiedDate_Change();
    // The stored date also goes to txtVerifiedDate, the box shown instead of the picker by windows
    // that call useVerifiedDateBox.
    txtVerifiedDate->setText(data::formatDate(r->stored, data::fmt::ShownDate));
    for (int i = 0; i < txtFindings.size(); ++i)
        txtFindings[i]->setPlainText(r->findings.value(i));
    txtInterpretation->setPlainText(r->interpretation);
    return true;
}

void FindingsResultWindow::lockResult(bool locked)
{
    for (QPlainTextEdit* t : txtFindings)
        t->setReadOnly(locked);
    txtInterpretation->setReadOnly(locked);
}

// Checks run against the result as typed, through the findings engine shared by the three kinds.
std::optional<data::Refusal> FindingsResultWindow::checkResult() { return CheckFindingsResult(typedResult()); }

// Saves under this window's kind and returns the result id the engine stored it under.
QString FindingsResultWindow::saveResult(const ResultHeader& header) { return SaveFindingsResult(m_kind, header, typedResult()); }

// After a staff member is picked from the list, the first findings box is enabled and takes focus
// so typing can start.
void FindingsResultWindow::staffPicked()
{
    txtFindings.first()->setEnabled(true);
    txtFindings.first()->setFocus();
}

} // namespace results
