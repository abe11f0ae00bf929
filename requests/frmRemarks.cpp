/*
 * Runs the request details dialog for one exam. prepare stores the caller's question before
 * Form_Load, which resets the answer and specimen, loads a laboratory exam's opening specimen and
 * stat rule, and shows only the department's lines. The specimen button fills a grid that has a
 * hidden code column from the exam's specimens; a row click copies code and description and hides
 * the panel. Accept checks a laboratory specimen, gathers options and texts, stores then rereads
 * the patient's transplant and dialysis codes into m_answer, and unloads; cancel resets m_answer.
 * An event filter on every child handles Esc, apostrophes and typing in both text boxes.
 */
#include "requests/frmRemarks.h"

#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "patients/modPatientLookups.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/KeyFilters.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The most characters either text box holds: once a box has this many, typeInto swallows each
// printable key and Enter unless it replaces a selection.
constexpr int kMaxTyped = 100;
// The laboratory's department code, the only one that gets a specimen, morning pick-up and a stat
// rule.
const QString kLab = QStringLiteral("LB");

// Builds one of the two remark boxes: Tab moves focus instead of inserting a tab, and the height
// is fixed at 900 twips scaled for the parent.
QPlainTextEdit* textBox(QWidget* parent, const char* name)
{
    auto* b = new QPlainTextEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setTabChangesFocus(true);
    b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    b->setFixedHeight(ui::twips(900, parent));
    // A paste is held to what a typed text may be, as a save must never send more.
    ui::limitLength(b, kMaxTyped);
    return b;
}

} // namespace

frmRemarks::frmRemarks()
{
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Remarks Entry"));
    // No close box: Enter accepts, Esc is the only other way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* type = ui::frame(this, "fraType", QStringLiteral("Examination Type"));
    Option1[0] = new QRadioButton(QStringLiteral("Routine"), type);
    Option1[1] = new QRadioButton(QStringLiteral("Stat"), type);
    Option1[0]->setObjectName(QStringLiteral("Option1_0"));
    Option1[1]->setObjectName(QStringLiteral("Option1_1"));
    // Checked before wireEvents connects toggled, so this preset runs no Option1_Click and leaves
    // the remarks alone.
    Option1[0]->setChecked(true);
    auto* types = new QHBoxLayout(type);
    types->addWidget(Option1[0]);
    types->addWidget(Option1[1]);
    types->addStretch();

    chkAMPickUp = ui::check(this, "chkAMPickUp", QStringLiteral("In AM Pick UP"));
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), this);
    lblSpecimen[1] = ui::label(this, "lblSpecimen1");
    lblSpecimen[1]->setFrameShape(QFrame::Panel);
    lblSpecimen[1]->setFrameShadow(QFrame::Sunken);
    lblSpecimen[1]->setMinimumWidth(ui::twips(3000, this));
    cmdSpecimen = ui::button(this, "cmdSpecimen", QStringLiteral("..."));
    cmdSpecimen->setFixedWidth(ui::twips(450, this));
    chkPortable = ui::check(this, "chkPortable", QStringLiteral("Use Portable Machine"));
    txtRemarks = textBox(this, "txtRemarks");
    txtReason = textBox(this, "txtReason");
    Command1 = ui::button(this, "Command1", QStringLiteral("Enter"));
    Command1->setDefault(true);

    fraSpecimen = new QFrame(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    fraSpecimen->setFrameShape(QFrame::StyledPanel);
    auto* specimenHeading = new QLabel(QStringLiteral("Click on the list to select specimen"), fraSpecimen);
    mshflexSpecimen = new FlexGrid(fraSpecimen);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    mshflexSpecimen->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* panel = new QVBoxLayout(fraSpecimen);
    panel->addWidget(specimenHeading);
    panel->addWidget(mshflexSpecimen);
    // The list comes and goes over its own place: the controls below never move under
    // the user's pointer.
    QSizePolicy keep = fraSpecimen->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    fraSpecimen->setSizePolicy(keep);
    fraSpecimen->hide();

    auto* specimen = new QHBoxLayout;
    specimen->addWidget(lblSpecimen[0]);
    specimen->addWidget(lblSpecimen[1], 1);
    specimen->addWidget(cmdSpecimen);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(type);
    layout->addWidget(chkAMPickUp);
    layout->addLayout(specimen);
    layout->addWidget(fraSpecimen);
    layout->addWidget(chkPortable);
    layout->addWidget(new QLabel(QStringLiteral("Remarks"), this));
    layout->addWidget(txtRemarks);
    layout->addWidget(new QLabel(QStringLiteral("Reason of Procedure ( Excluding Additional Requests )"), this));
    layout->addWidget(txtReason);
    layout->addLayout(buttons);
    setFixedWidth(ui::twips(5800, this));

    // "Enter" first: the Enter key at once accepts the preset choice.
    ui::tabOrder({Command1, Option1[0], Option1[1], chkAMPickUp, cmdSpecimen, chkPortable, txtRemarks, txtReason});
    setCancelAction([this] { cancel(); });
    wireEvents();
}

// Connects each control to its handler. A radio button reports only when it becomes checked, so
// switching options runs one Option1_Click, not one per button.
void frmRemarks::wireEvents()
{
    for (int i = 0; i < 2; ++i)
        ui::on(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
    ui::on(chkAMPickUp, &QCheckBox::toggled, this, &frmRemarks::chkAMPickUp_Click);
    ui::on(cmdSpecimen, &QPushButton::clicked, this, &frmRemarks::cmdSpecimen_Click);
    ui::on(mshflexSpecimen, &FlexGrid::Click, this, &frmRemarks::mshflexSpecimen_Click);
    ui::on(Command1, &QPushButton::clicked, this, &frmRemarks::Command1_Click);
    // The dialog sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Resets the grid to a header row and one blank row over three columns. Columns 0 and 1 have zero
// width, so only descriptions show, and specimens start at row 1.
void frmRemarks::emptySpecimenList()
{
    mshflexSpecimen->Clear();
    mshflexSpecimen->setRows(2);
    mshflexSpecimen->setCols(3);
    mshflexSpecimen->setColWidth(0, 0);
    mshflexSpecimen->setColWidth(1, 0);    // the specimen's code: kept, never shown
    mshflexSpecimen->setColWidth(2, 4500);
    mshflexSpecimen->setTextMatrix(0, 2, QStringLiteral("List of Specimens"));
}

// Re-enables the specimen controls and resets answer and code before branching, so only the
// non-laboratory branch decides to disable them.
void frmRemarks::Form_Load()
{
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    m_answer = requests::RequestDetails();
    // A non-laboratory exam's answer carries this code, as nothing else sets it there.
    m_specimenCode = QStringLiteral("0");
    emptySpecimenList();
    const bool lab = m_asked.deptId == kLab;
    if (lab) {
        // Its moreThanOne flag decides whether the specimen button offers a list at all.
        const requests::SpecimenChoice opening = requests::openingSpecimen(requests::labExamSpecimens(m_asked.examId));
        m_specimenCode = opening.code;
        m_moreThanOneSpecimen = opening.moreThanOne;
        lblSpecimen[1]->setText(opening.description);
        // Opens the list at once when the exam has several specimens; with one, the panel stays
        // hidden.
        cmdSpecimen_Click();
        // The exam's rule may disable an option and select the other, overriding the Routine
        // preset.
        applyStatRule();
    } else {
        // Only the laboratory asks for a specimen.
        lblSpecimen[1]->setEnabled(false);
        cmdSpecimen->setEnabled(false);
    }
    // Command1_Click ignores either box while it is hidden, so a check left on a hidden box never
    // reaches the answer.
    chkAMPickUp->setVisible(lab);
    chkPortable->setVisible(m_asked.deptId == QLatin1String("US") || m_asked.deptId == QLatin1String("XR"));
    Command1->setFocus();
}

void frmRemarks::selectOption(int index)
{
    if (!Option1[index]->isChecked())
        Option1[index]->setChecked(true); // its rule runs through the toggle
}

// Choosing Stat writes STAT into the remarks and choosing Routine clears them, so switching drops
// anything typed there.
void frmRemarks::Option1_Click(int index)
{
    if (index == 1)
        txtRemarks->setPlainText(QStringLiteral("STAT"));
    else
        txtRemarks->clear();
}

// An exam without a rule leaves both options as they stand. Example: a rule with Stat disabled and
// option 0 disables Stat and selects Routine, which clears the remarks only if Stat was checked
// before.
void frmRemarks::applyStatRule()
{
    const patients::StatDefault d = patients::labStatDefault(m_asked.examId.trimmed());
    if (!d.found)
        return;
    Option1[0]->setEnabled(d.routineEnabled);
    Option1[1]->setEnabled(d.statEnabled);
    selectOption(d.option);
}

// Checking forces Routine before writing the pick-up text, so Routine's clearing of the remarks
// cannot wipe it. Unchecking clears the remarks, reopens Stat and reapplies the exam's rule, which
// may disable Stat again or select it.
void frmRemarks::chkAMPickUp_Click()
{
    if (chkAMPickUp->isChecked()) {
        selectOption(0);
        Option1[1]->setEnabled(false);
        txtRemarks->setPlainText(QStringLiteral("In AM PICK UP"));
    } else {
        txtRemarks->clear();
        Option1[1]->setEnabled(true);
        applyStatRule();
    }
}

// The list is emptied and the specimens queried again on each call. An exam with no specimens
// returns before show, leaving the panel shown or hidden as it was.
void frmRemarks::cmdSpecimen_Click()
{
    emptySpecimenList();
    if (!m_moreThanOneSpecimen) {
        fraSpecimen->hide();
        return;
    }
    const QList<requests::LabSpecimen> specimens = requests::labExamSpecimens(m_asked.examId);
    if (specimens.isEmpty())
        return;
    // One header row plus one per specimen: three specimens make four rows, with rows 1 to 3
    // holding code and description.
    mshflexSpecimen->setRows(int(specimens.size()) + 1);
    for (int i = 0; i < specimens.size(); ++i) {
        mshflexSpecimen->setTextMatrix(i + 1, 1, specimens[i].code);
        mshflexSpecimen->setTextMatrix(i + 1, 2, specimens[i].description);
    }
    fraSpecimen->show();
}

void frmRemarks::mshflexSpecimen_Click()
{
    const int row = mshflexSpecimen->Row();
    // Row 0 is the header, so only rows 1 to Rows()-1 are specimens.
    if (row < 1 || row >= mshflexSpecimen->Rows())
        return;
    m_specimenCode = mshflexSpecimen->TextMatrix(row, 1);
    lblSpecimen[1]->setText(mshflexSpecimen->TextMatrix(row, 2));
    fraSpecimen->hide();
}

void frmRemarks::mousePressEvent(QMouseEvent* event)
{
    // A click on the dialog's background puts the list away without a choice.
    fraSpecimen->hide();
    Form::mousePressEvent(event);
}

// A laboratory exam needs both a code and a shown description; a refusal reopens the list for a
// choice.
void frmRemarks::Command1_Click()
{
    if (m_asked.deptId == kLab && (m_specimenCode.isEmpty() || lblSpecimen[1]->text().isEmpty())) {
        MsgBox(QStringLiteral("Please select specimen!"), vbExclamation, QStringLiteral("Notification"));
        cmdSpecimen_Click();
        return;
    }
    requests::RequestDetails a;
    // Stat goes into the answer as Y or N.
    a.stat = Option1[1]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    a.remarks = txtRemarks->toPlainText();
    a.reason = txtReason->toPlainText();
    a.specimen = m_specimenCode;
    a.portable = chkPortable->isVisible() && chkPortable->isChecked();
    a.amPickUp = chkAMPickUp->isVisible() && chkAMPickUp->isChecked();
    // Every accept stores the patient's transplant and dialysis state again, then reads
    // it back: the row carries what is stored.
    patients::saveOtherInfo(m_asked.idNum, m_asked.transplantCode, m_asked.dialysisCode);
    const patients::PatientNotes notes = patients::notes(m_asked.idNum, QString());
    // When the reread finds no notes, the codes the caller asked with are kept.
    a.transplantCode = notes.found ? notes.transplantCode : m_asked.transplantCode;
    a.dialysisCode = notes.found ? notes.dialysisCode : m_asked.dialysisCode;
    a.cancelled = false;
    m_answer = a;
    // The answer is set before Unload, so AskRequestDetails can read it once Show returns.
    Unload();
}

void frmRemarks::cancel()
{
    m_answer = requests::RequestDetails();
    Unload();
}

// Enter and printable keys go through AllUppers: a key mapped to 0 is swallowed, an unchanged key
// goes to the box as typed, and a changed key is inserted here. Any other key returns false and
// reaches the box untouched.
bool frmRemarks::typeInto(QPlainTextEdit* box, QKeyEvent* key)
{
    const int typed = ui::typedKeyAscii(key);
    if (typed == keys::Enter || typed >= 32) {
        const int k = typed == keys::Enter ? keys::Enter : AllUppers(typed);
        if (k == 0)
            return true;
        const bool replacing = box->textCursor().hasSelection();
        // Example: with 100 characters and no selection, a key is swallowed; with a selection, it
        // passes, since it replaces text.
        if (!replacing && box->toPlainText().size() >= kMaxTyped)
            return true;
        if (k == typed && typed != keys::Enter)
            return false; // typed as it is
        // Enter becomes a line break inserted here and is consumed, so neither the box nor the
        // dialog handles it.
        box->textCursor().insertText(k == keys::Enter ? QStringLiteral("\n") : QString(QChar(k)));
        return true;
    }
    return false;
}

bool frmRemarks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int typed = ui::typedKeyAscii(key);
    // Esc from any control runs cancel and is consumed, so no control sees it.
    if (typed == keys::Escape) {
        ui::deliver(this, &frmRemarks::cancel);
        return true;
    }
    if (typed == 39) // an apostrophe is never typed anywhere in the dialog
        return true;
    if (watched == txtRemarks || watched == txtReason)
        return typeInto(static_cast<QPlainTextEdit*>(watched), key);
    return Form::eventFilter(watched, event);
}

requests::RequestDetails requests::AskRequestDetails(const DetailsAsked& asked)
{
    // prepare runs before the set-up, since Form_Load reads m_asked.
    auto f = Forms::open<frmRemarks>([&](frmRemarks& w) { w.prepare(asked); });
    f->Show(true);
    // Accept and Esc unload the dialog, destroyed only once control is back in the
    // event loop: its answer can still be read here.
    return f ? f->answer() : RequestDetails();
}
