/*
 * Edits a department's rich-text result templates in one window: a grid lists them, a description
 * box and formatted text editor show the one picked, and a hidden panel assigns exams to it.
 * Form_Load resets everything to read-only and reloads the list from the database. Clicking a row
 * fills the fields, double-clicking unlocks the text, and New clears the fields for a new
 * template. Every store goes through storing() and is followed by Form_Load. Unsaved typing is
 * found by comparing the fields with the snapshot fieldsFilled() takes, and mayDropTyping() asks
 * before any action replaces them.
 */
#include "results/frmResultTemplates.h"

#include "data/DbError.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "platform/clsCurrentUser.h"
#include "rtf/Rtf.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"
#include "ui/SavedInput.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace results;

namespace {

// Shown both when New starts a template and when Add Form is pressed with an empty description.
const QString kNeedDescription = QStringLiteral("Please write a description for the new format.");

// The user's line count per page of the caret indicator ("QUAVENRADIOLOGY" /
// "RESULTENTRY" / "TOTALLINEBREAKSPERPAGE"), kept in the program's settings.
QString linesPerPageSetting()
{
    // Read again on each caret move, so a changed setting applies at once; when the key is absent
    // the text "43" is used.
    return QSettings().value(QStringLiteral("QUAVENRADIOLOGY/RESULTENTRY/TOTALLINEBREAKSPERPAGE"), QStringLiteral("43")).toString();
}

} // namespace

// layOut places the widgets that the build steps create, so it must run after them; events are
// connected last, once every widget they name exists.
frmResultTemplates::frmResultTemplates(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmResultTemplates"));
    // An editor: resizable although it opens modally.
    ui::setSizableWhenModal(this);
    setWindowTitle(QStringLiteral("Templates"));

    QWidget* fraForms = buildFormList();
    QWidget* fraText = buildEditor();
    buildButtons();
    buildExamPanel();
    layOut(fraForms, fraText);

    ui::tabOrder({txtDescription, txtInterpretation, cmdAdd, cmdAddInterpretation, cmdSave, cmdDeleteForm, cmdAssign,
                  Command1, cmdCancel, Grid1, grdExams, chkSelect, cmdSet, cmdClose});
    wireEvents();
}

QWidget* frmResultTemplates::buildFormList()
{
    auto* fraForms = ui::frame(this, "fraForms", QStringLiteral("RESULT FORMS"));
    Grid1 = new FlexGrid(fraForms);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // Column 0 is the fixed selector column, 1 the format ID and 2 the description; column 3 has
    // width 0 and is always left empty.
    Grid1->setCols(4);
    Grid1->setFixedCols(1);
    Grid1->setTextMatrix(0, 1, QStringLiteral("Format"));
    Grid1->setTextMatrix(0, 2, QStringLiteral("Description"));
    Grid1->setColWidth(0, 400);
    Grid1->setColWidth(1, 900);
    Grid1->setColWidth(2, 2300);
    Grid1->setColWidth(3, 0);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* forms = new QVBoxLayout(fraForms);
    forms->addWidget(Grid1);
    return fraForms;
}

QWidget* frmResultTemplates::buildEditor()
{
    txtDescription = ui::box(this, "txtDescription", false);
    // The description may hold at most 100 characters.
    ui::limitLength(txtDescription, 100);
    lblFormatID = ui::label(this, "lblFormatID");
    lblAreaSection = ui::label(this, "lblAreaSection");

    auto* fraText = ui::frame(this, "fraInterpretation", QStringLiteral("INTERPRETATION"));
    buildFormattingBar(fraText);

    txtInterpretation = new QTextEdit(fraText);
    txtInterpretation->setObjectName(QStringLiteral("txtInterpretation"));
    txtInterpretation->setAcceptRichText(true);
    // Tab inserts a tab character into the text rather than moving focus out of the editor.
    txtInterpretation->setTabChangesFocus(false);
    // Both labels show "1" until the first caret move recomputes them.
    lblPageNum = ui::label(fraText, "lblPageNum", QStringLiteral("1"));
    lblLineBreaks = ui::label(fraText, "lblLineBreaks", QStringLiteral("1"));
    auto* text = new QVBoxLayout(fraText);
    text->addWidget(tbrFormatting);
    text->addWidget(txtInterpretation, 1);
    auto* caret = new QHBoxLayout;
    caret->addStretch();
    caret->addWidget(new QLabel(QStringLiteral("Page:"), fraText));
    caret->addWidget(lblPageNum);
    caret->addSpacing(12);
    caret->addWidget(new QLabel(QStringLiteral("Line:"), fraText));
    caret->addWidget(lblLineBreaks);
    text->addLayout(caret);
    return fraText;
}

void frmResultTemplates::buildFormattingBar(QWidget* fraText)
{
    tbrFormatting = new QToolBar(fraText);
    tbrFormatting->setObjectName(QStringLiteral("tbrFormatting"));
    struct Button {
        const char* key;
        const char* caption;
        const char* tip;
        bool checkable;
        bool separatorAfter;
    };
    // Each key is also the action's object name, which formattingButton() looks up and
    // tbrFormatting_ButtonClick() dispatches on; separatorAfter groups the buttons on the bar.
    const Button buttons[] = {
        {"Font", "Font", "Font", false, true},
        {"Bold", "B", "Bold", true, false},
        {"Italic", "I", "Italic", true, false},
        {"Underline", "U", "Underline", true, true},
        {"Color", "Color", "Color", false, false},
        {"Lowercase", "abc", "Lower Case", false, false},
        {"Uppercase", "ABC", "Upper Case", false, true},
        {"AlignLeft", "Left", "Align Left", true, false},
        {"AlignCenter", "Center", "Center", true, false},
        {"AlignRight", "Right", "Align Right", true, false},
        {"Bullets", "Bullets", "Bullets", true, true},
    };
    auto* alignments = new QActionGroup(this);
    // ExclusiveOptional lets at most one alignment be checked while still allowing none to be.
    alignments->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const Button& b : buttons) {
        QAction* a = tbrFormatting->addAction(QString::fromLatin1(b.caption));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
        a->setCheckable(b.checkable);
        // Only the three "Align" keys join the group, so checking one unchecks the other two.
        if (QByteArray(b.key).startsWith("Align"))
            alignments->addAction(a);
        // The key is captured by value, so each action reports its own key when triggered.
        const QString key = QString::fromLatin1(b.key);
        ui::on(a, &QAction::triggered, this, [this, key] { tbrFormatting_ButtonClick(key); });
        if (b.separatorAfter)
            tbrFormatting->addSeparator();
    }
    // The "B" caption itself is drawn in bold.
    QFont bold = formattingButton(QStringLiteral("Bold"))->font();
    bold.setBold(true);
    formattingButton(QStringLiteral("Bold"))->setFont(bold);
}

void frmResultTemplates::buildButtons()
{
    cmdAdd = ui::button(this, "cmdAdd", QStringLiteral("&New"));
    cmdAddInterpretation = ui::button(this, "cmdAddInterpretation", QStringLiteral("&Add Form"));
    cmdSave = ui::button(this, "cmdSave", QStringLiteral("&Save"));
    cmdDeleteForm = ui::button(this, "cmdDeleteForm", QStringLiteral("&Delete Form"));
    cmdAssign = ui::button(this, "cmdAssign", QStringLiteral("A&ssign"));
    Command1 = ui::button(this, "Command1", QStringLiteral("C&reate"));
    cmdCancel = ui::button(this, "cmdCancel", QStringLiteral("&Cancel"));
}

void frmResultTemplates::buildExamPanel()
{
    // The panel has no title and stays hidden until Assign shows it.
    Frame3 = ui::frame(this, "Frame3", QString());
    grdExams = new FlexGrid(Frame3);
    grdExams->setObjectName(QStringLiteral("grdExams"));
    grdExams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chkSelect = ui::check(Frame3, "chkSelect", QStringLiteral("Select All"));
    cmdSet = ui::button(Frame3, "cmdSet", QStringLiteral("&Set"));
    cmdClose = ui::button(Frame3, "cmdClose", QStringLiteral("&Close"));
    auto* exams = new QVBoxLayout(Frame3);
    exams->addWidget(new QLabel(QStringLiteral("Choose exam/s for the format."), Frame3));
    exams->addWidget(grdExams, 1);
    auto* examButtons = new QHBoxLayout;
    examButtons->addWidget(chkSelect);
    examButtons->addStretch();
    examButtons->addWidget(cmdSet);
    examButtons->addWidget(cmdClose);
    exams->addLayout(examButtons);
    Frame3->setVisible(false);
}

void frmResultTemplates::layOut(QWidget* fraForms, QWidget* fraText)
{
    auto* fields = new QGridLayout;
    // The description box spans three grid columns to the right of its label.
    ui::labelled(fields, 0, 0, QStringLiteral("Desciption:"), txtDescription, 3);
    fields->addWidget(new QLabel(QStringLiteral("FormatID: "), this), 1, 0);
    fields->addWidget(lblFormatID, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Area:"), this), 1, 2);
    fields->addWidget(lblAreaSection, 1, 3);
    fields->setColumnStretch(3, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(fraForms, 1);
    left->addWidget(Frame3, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(fraText, 1);
    auto* buttonRow = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdAddInterpretation, cmdSave, cmdDeleteForm, cmdAssign, Command1})
        buttonRow->addWidget(b);
    buttonRow->addStretch();
    buttonRow->addWidget(cmdCancel);
    right->addLayout(buttonRow);
    auto* layout = new QHBoxLayout(this);
    // The list side and the editor side share the width in a 2 to 3 ratio.
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    // The starting size is given in twips and converted to pixels for this widget.
    resize(ui::twips(14500, this), ui::twips(9000, this));
}

void frmResultTemplates::wireEvents()
{
    ui::on(Grid1, &FlexGrid::Click, this, &frmResultTemplates::Grid1_Click);
    ui::on(Grid1, &FlexGrid::DblClick, this, &frmResultTemplates::Grid1_DblClick);
    ui::on(cmdAdd, &QPushButton::clicked, this, &frmResultTemplates::cmdAdd_Click);
    ui::on(cmdAddInterpretation, &QPushButton::clicked, this, &frmResultTemplates::cmdAddInterpretation_Click);
    ui::on(cmdSave, &QPushButton::clicked, this, &frmResultTemplates::cmdSave_Click);
    ui::on(cmdDeleteForm, &QPushButton::clicked, this, &frmResultTemplates::cmdDeleteForm_Click);
    ui::on(cmdAssign, &QPushButton::clicked, this, &frmResultTemplates::cmdAssign_Click);
    ui::on(grdExams, &FlexGrid::Click, this, &frmResultTemplates::grdExams_Click);
    ui::on(chkSelect, &QCheckBox::clicked, this, &frmResultTemplates::chkSelect_Click);
    ui::on(cmdSet, &QPushButton::clicked, this, &frmResultTemplates::cmdSet_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmResultTemplates::cmdClose_Click);
    ui::on(Command1, &QPushButton::clicked, this, &frmResultTemplates::Command1_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmResultTemplates::cmdCancel_Click);
    // Each caret move recomputes the page and line shown under the text.
    ui::on(txtInterpretation, &QTextEdit::cursorPositionChanged, this, &frmResultTemplates::txtInterpretation_SelChange);
}

QAction* frmResultTemplates::formattingButton(const QString& key) const
{
    // The lookup is by the object name set in buildFormattingBar; findChild returns null for an
    // unknown name, and every caller here passes a key from the button table.
    return tbrFormatting->findChild<QAction*>(key);
}

void frmResultTemplates::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // The zero-delay timer defers the focus until the show has been processed; it is bound to the
    // box, so the call is dropped if the box is destroyed.
    QTimer::singleShot(0, txtDescription, [this] { txtDescription->setFocus(); });
}

void frmResultTemplates::lockText(bool locked)
{
    // The toolbar is disabled together with the text, so formatting cannot change a locked
    // template.
    txtInterpretation->setReadOnly(locked);
    tbrFormatting->setEnabled(!locked);
}

void frmResultTemplates::showTemplateText(const QString& rtf)
{
    const rtf::ReadReport report = rtf::read(QStringView(rtf), *txtInterpretation->document());
    // A read problem is only reported when the stored text was recognised as RTF; other text is
    // shown without a warning.
    if (!report.clean() && report.isRtf)
        MsgBox(report.message(), vbExclamation, windowTitle());
}

// The document is serialised back to text; this is both what is stored and what hasTyping()
// compares.
QString frmResultTemplates::templateText() const { return rtf::writeText(*txtInterpretation->document()); }

void frmResultTemplates::fieldsFilled()
{
    m_filledDescription = txtDescription->text();
    // The snapshot is the serialised text, so a formatting change counts as typing whenever it
    // changes that output.
    m_filledText = templateText();
}

bool frmResultTemplates::hasTyping() const
{
    return txtDescription->text() != m_filledDescription || templateText() != m_filledText;
}

bool frmResultTemplates::mayDropTyping()
{
    // As the result windows ask of a result typed and not saved.
    return !hasTyping()
        || data::askBeforeDropping(QStringLiteral("The template typed is not saved yet.\nDiscard it?"), vbQuestion,
                                   windowTitle());
}

void frmResultTemplates::closeEvent(QCloseEvent* e)
{
    // While isUnloading() is true, the window closes without asking.
    if (!isUnloading() && !mayDropTyping()) {
        e->ignore();
        return;
    }
    Form::closeEvent(e);
}

void frmResultTemplates::Form_Load()
{
    // Only New is enabled after a reset; Save, Delete and Assign wait for a new or picked
    // template.
    cmdAdd->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdDeleteForm->setEnabled(false);
    cmdAssign->setEnabled(false);
    TemplateEditMode = false;
    txtDescription->clear();
    // The description stays read-only until New, so a picked template's description cannot be
    // edited.
    txtDescription->setReadOnly(true);
    txtInterpretation->clear();
    lockText(true);
    lblFormatID->clear();
    // The area label always shows the department whose templates are listed.
    lblAreaSection->setText(G.ResultDepartment);
    LoadTemplateList();
    // The snapshot is taken after clearing, so the empty fields count as untouched; Form_Load
    // itself asks nothing and drops whatever was typed.
    fieldsFilled();
}

void frmResultTemplates::LoadTemplateList()
{
    // m_templates keeps each template's rich text; grid row r shows m_templates[r - 1].
    m_templates = LoadTemplates(G.ResultDepartment);
    // The grid always keeps at least a header and one row: no templates gives 2 rows with a blank
    // row 1, and 5 templates give 6 rows.
    Grid1->setRows(std::max<int>(2, static_cast<int>(m_templates.size()) + 1));
    // Every data cell is emptied first, so a blank row or a shorter list shows no leftover text.
    for (int r = 1; r < Grid1->Rows(); ++r)
        for (int c = 1; c < 4; ++c)
            Grid1->setTextMatrix(r, c, QString());
    for (size_t i = 0; i < m_templates.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        Grid1->setTextMatrix(r, 1, m_templates[i].formatId);
        Grid1->setTextMatrix(r, 2, m_templates[i].description);
        Grid1->setTextMatrix(r, 3, QString()); // the rich text stays with the list, not in the cell
    }
    if (!m_templates.empty()) {
        // Once the list has entries, the selector column is narrowed and the format column
        // shrinks.
        Grid1->setColWidth(0, 100);
        Grid1->setColWidth(1, 600);
        Grid1->setColWidth(2, 2300);
        Grid1->setColWidth(3, 0);
    }
}

void frmResultTemplates::Grid1_Click()
{
    const int row = Grid1->Row();
    // A click on the header or on the blank row of an empty list picks nothing.
    const bool picks = row >= 1 && row <= static_cast<int>(m_templates.size());
    // Another template shown over the one typed: only when the user lets it go.
    if (picks && !mayDropTyping())
        return;
    // The text is locked in both cases: a picked template opens for reading only.
    lockText(true);
    if (!picks) {
        // The blank row leaves the fields as they were but ends edit mode.
        TemplateEditMode = false;
        return;
    }
    const ResultTemplate& t = m_templates[row - 1];
    lblFormatID->setText(t.formatId);
    txtDescription->setText(t.description);
    showTemplateText(t.rtf);
    // The picked template becomes the new snapshot, so showing it counts as no typing.
    fieldsFilled();
    // The same button now updates the picked template rather than adding one.
    cmdAddInterpretation->setText(QStringLiteral("&Update Form"));
    TemplateEditMode = true;
    cmdAssign->setEnabled(true);
    cmdDeleteForm->setEnabled(true);
}

void frmResultTemplates::Grid1_DblClick()
{
    // Double-click only unlocks a template already picked from the list.
    if (!TemplateEditMode)
        return;
    // The question defaults to No.
    if (MsgBox(QStringLiteral("Do You Want To Edit the Template?"), vbYesNo | vbDefaultButton2 | vbInformation,
               windowTitle())
        == vbNo)
        return;
    // Only the text is unlocked; the description box stays read-only.
    cmdSave->setEnabled(true);
    lockText(false);
    txtInterpretation->setFocus();
}

void frmResultTemplates::cmdAdd_Click()
{
    // Asks first because the fields are about to be emptied.
    if (!mayDropTyping())
        return;
    txtDescription->clear();
    txtInterpretation->clear();
    // The cleared fields become the snapshot, so anything typed from here on counts as typing.
    fieldsFilled();
    lblFormatID->clear();
    // New stays disabled until the next Form_Load.
    cmdAdd->setEnabled(false);
    lockText(false);
    txtDescription->setReadOnly(false);
    cmdSave->setEnabled(true);
    // With edit mode off, Save and Add Form insert a new template instead of updating one.
    TemplateEditMode = false;
    MsgBox(kNeedDescription, vbInformation, QStringLiteral("Message"));
    txtDescription->setFocus();
}

void frmResultTemplates::cmdAddInterpretation_Click()
{
    // A description of only spaces counts as empty.
    if (txtDescription->text().trimmed().isEmpty()) {
        MsgBox(kNeedDescription, vbInformation, QStringLiteral("Message"));
        txtDescription->setFocus();
        return;
    }
    // Outside edit mode this inserts the description with empty text; in edit mode it updates only
    // while the text is unlocked, otherwise nothing is stored and the window just reloads.
    storing([&] {
        if (!TemplateEditMode)
            InsertTemplate(G.ResultDepartment, txtDescription->text(), QString());
        else if (!txtInterpretation->isReadOnly())
            // "Update Form" stores what was changed, as its caption says.
            UpdateTemplate(lblFormatID->text(), txtDescription->text(), templateText());
    });
    // If the store throws, this reload is skipped and the fields keep what was typed.
    Form_Load();
}

void frmResultTemplates::storing(const std::function<void()>& store)
{
    // A store the database refuses leaves the editor as it was, the template as typed:
    // the program's words first, then the database's.
    try {
        store();
    } catch (const DbError& e) {
        // The rethrown error leaves the click handler before its Form_Load runs.
        throw NothingSaved(e, QStringLiteral("The template"));
    }
}

void frmResultTemplates::cmdSave_Click()
{
    storing([&] {
        // In edit mode the template is updated by its format ID; otherwise it is inserted under
        // the current department with the typed text.
        if (TemplateEditMode)
            UpdateTemplate(lblFormatID->text(), txtDescription->text(), templateText());
        else
            InsertTemplate(G.ResultDepartment, txtDescription->text(), templateText());
    });
    Form_Load();
}

void frmResultTemplates::cmdDeleteForm_Click()
{
    // Works only on a picked template that has a format ID.
    if (!TemplateEditMode || lblFormatID->text().isEmpty())
        return;
    if (!data::askBeforeDropping(QStringLiteral("Delete the template \"%1\" (format %2)?\nThe results written on it and "
                                                "its exams' assignments are kept.")
                                     .arg(txtDescription->text(), lblFormatID->text()),
                                 vbQuestion, windowTitle()))
        return;
    try {
        DeleteTemplate(G.ResultDepartment, lblFormatID->text());
    } catch (const DbError& e) {
        // A refused delete is rethrown before the panel is hidden and the list reloaded, so the
        // window keeps its state.
        throw NothingChanged(e, QStringLiteral("The template could not be deleted; nothing was changed."));
    }
    // The exam panel is hidden because its exams belonged to the deleted template.
    Frame3->setVisible(false);
    Form_Load();
}

void frmResultTemplates::cmdAssign_Click()
{
    Frame3->setVisible(true);
    // Loads the department's exams with whether each is assigned to this format; m_ticked starts
    // from those stored values.
    m_exams = LoadExamAssignments(G.ResultDepartment, lblFormatID->text());
    m_ticked.assign(m_exams.size(), false);
    // Column 0 shows the tick mark, columns 1 to 3 show the exam, and column 4 has width 0 and
    // holds "1" or "0", the tick state that marks, Select All and Set all read.
    grdExams->setCols(5);
    grdExams->setFixedCols(0);
    // With no exams the grid holds only its header row.
    grdExams->setRows(static_cast<int>(m_exams.size()) + 1);
    grdExams->setTextMatrix(0, 1, QStringLiteral("ExamID"));
    grdExams->setTextMatrix(0, 2, QStringLiteral("Description"));
    grdExams->setTextMatrix(0, 3, QStringLiteral("Format"));
    for (size_t i = 0; i < m_exams.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        m_ticked[i] = m_exams[i].assigned;
        grdExams->setTextMatrix(r, 1, m_exams[i].itemId);
        grdExams->setTextMatrix(r, 2, m_exams[i].description);
        grdExams->setTextMatrix(r, 3, m_exams[i].formatId);
        grdExams->setTextMatrix(r, 4, m_exams[i].assigned ? QStringLiteral("1") : QStringLiteral("0"));
    }
    grdExams->setColWidth(0, 300);
    grdExams->setColWidth(1, 800);
    grdExams->setColWidth(2, 3600);
    grdExams->setColWidth(3, 800);
    grdExams->setColWidth(4, 0);
    // Select All starts unchecked on each load, whatever the ticks are.
    chkSelect->setChecked(false);
    ShowAssignmentMarks();
}

void frmResultTemplates::ShowAssignmentMarks()
{
    for (int r = 1; r < grdExams->Rows(); ++r)
        grdExams->setTextMatrix(r, 0, grdExams->TextMatrix(r, 4) == QLatin1String("1") ? QStringLiteral("\u2611")
                                                                                        : QStringLiteral("\u2610"));
    if (grdExams->Rows() > 1)
        grdExams->setCol(1);
}

void frmResultTemplates::grdExams_Click()
{
    const int r = grdExams->Row();
    // A click on the header row or outside the rows changes nothing.
    if (r < 1 || r >= grdExams->Rows())
        return;
    // The tick is flipped: "1" becomes "0", and any other value becomes "1".
    const bool on = grdExams->TextMatrix(r, 4) != QLatin1String("1");
    grdExams->setTextMatrix(r, 4, on ? QStringLiteral("1") : QStringLiteral("0"));
    ShowAssignmentMarks();
}

void frmResultTemplates::chkSelect_Click()
{
    // Every row takes the checkbox's new state, read after the click.
    for (int r = 1; r < grdExams->Rows(); ++r)
        grdExams->setTextMatrix(r, 4, chkSelect->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ShowAssignmentMarks();
}

void frmResultTemplates::cmdSet_Click()
{
    // Only the exams whose tick the user changed: an exam left as it was keeps whatever
    // template it is assigned to.
    std::vector<std::pair<QString, bool>> changed;
    for (size_t i = 0; i < m_exams.size(); ++i) {
        // Grid row i + 1 is m_exams[i]; for example, an exam stored as assigned and still ticked
        // is skipped, while one unticked is sent as (its ID, false).
        const bool on = grdExams->TextMatrix(static_cast<int>(i) + 1, 4) == QLatin1String("1");
        if (on != m_exams[i].assigned)
            changed.emplace_back(m_exams[i].itemId, on);
    }
    try {
        // The change is recorded under the logged-in employee for the department and the shown
        // format ID.
        AssignExams(G.ResultDepartment, lblFormatID->text(), platform::loggedInEmployee(), changed);
    } catch (const DbError& e) {
        throw NothingChanged(e, QStringLiteral("The exams could not be assigned to the template; nothing was changed."));
    }
    // Assigned: the ticks are read again once the box is answered, and nothing before.
    const ui::InputClosed closed(this);
    MsgBox(QStringLiteral("Format Successfully assigned."), vbInformation);
    // Reloading makes m_exams hold the stored assignments, so the next Set compares against them.
    cmdAssign_Click();
}

// Only hides the panel; its ticks are rebuilt on the next Assign.
void frmResultTemplates::cmdClose_Click() { Frame3->setVisible(false); }

void frmResultTemplates::Command1_Click()
{
    if (!mayDropTyping())
        return;
    // Resets the window after the user lets the typing go.
    Form_Load();
    txtDescription->setFocus();
}

// Closing goes through closeEvent, which asks about unsaved typing.
void frmResultTemplates::cmdCancel_Click() { close(); }

void frmResultTemplates::tbrFormatting_ButtonClick(const QString& key)
{
    // Ignored while the text is locked, so no toolbar action edits a template not opened for
    // editing.
    if (txtInterpretation->isReadOnly())
        return;
    if (key == QLatin1String("Font"))
        ShowFontDialog();
    else if (key == QLatin1String("Bold"))
        ToggleBold();
    else if (key == QLatin1String("Italic"))
        ToggleItalic();
    else if (key == QLatin1String("Underline"))
        ToggleUnderline();
    else if (key == QLatin1String("Color"))
        ShowColorDialog();
    else if (key == QLatin1String("Lowercase"))
        SelectionToLowerCase();
    else if (key == QLatin1String("Uppercase"))
        SelectionToUpperCase();
    else if (key == QLatin1String("AlignLeft"))
        SelectAlignLeft();
    else if (key == QLatin1String("AlignCenter"))
        SelectAlignCenter();
    else if (key == QLatin1String("AlignRight"))
        SelectAlignRight();
    else if (key == QLatin1String("Bullets"))
        ToggleBullets();
    // Focus returns to the text, so typing continues at the caret.
    txtInterpretation->setFocus();
}

void frmResultTemplates::ShowFontDialog()
{
    QFontDialog dialog(txtInterpretation->currentFont(), this);
    dialog.setObjectName(QStringLiteral("dlgtxtInterpretation"));
    showModal(&dialog, this);
    // Anything but an accepted dialog leaves the text as it was.
    if (dialog.result() != QDialog::Accepted)
        return; // cancel: nothing changes
    QTextCharFormat f;
    const QFont font = dialog.selectedFont();
    f.setFontFamilies({font.family()});
    // A font sized in pixels reports a point size of 0 or less; 12 points is used then.
    f.setFontPointSize(font.pointSizeF() > 0 ? font.pointSizeF() : 12);
    f.setFontItalic(font.italic());
    f.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    f.setFontUnderline(font.underline());
    f.setFontStrikeOut(font.strikeOut());
    // Merging applies the font to the selection, or to what is typed next when nothing is
    // selected.
    txtInterpretation->mergeCurrentCharFormat(f);
}

void frmResultTemplates::ShowColorDialog()
{
    QColorDialog dialog(txtInterpretation->textColor(), this);
    dialog.setObjectName(QStringLiteral("dlgtxtInterpretation"));
    showModal(&dialog, this);
    if (dialog.result() != QDialog::Accepted)
        return;
    // The colour applies to the selection, or to what is typed next.
    txtInterpretation->setTextColor(dialog.selectedColor());
}

void frmResultTemplates::ToggleBold()
{
    // A weight below DemiBold counts as not bold, so Normal becomes Bold, while DemiBold or
    // heavier becomes Normal.
    const bool bold = txtInterpretation->fontWeight() < QFont::DemiBold;
    txtInterpretation->setFontWeight(bold ? QFont::Bold : QFont::Normal);
    formattingButton(QStringLiteral("Bold"))->setChecked(bold);
}

void frmResultTemplates::ToggleItalic()
{
    const bool on = !txtInterpretation->fontItalic();
    txtInterpretation->setFontItalic(on);
    formattingButton(QStringLiteral("Italic"))->setChecked(on);
}

void frmResultTemplates::ToggleUnderline()
{
    const bool on = !txtInterpretation->fontUnderline();
    txtInterpretation->setFontUnderline(on);
    formattingButton(QStringLiteral("Underline"))->setChecked(on);
}

void frmResultTemplates::ToggleBullets()
{
    QTextCursor c = txtInterpretation->textCursor();
    // A caret inside a list turns bullets off for the selected paragraphs; otherwise a disc list
    // is made from them.
    if (QTextList* list = c.currentList()) {
        // Off: the selected paragraphs leave the list.
        const QTextBlock first = txtInterpretation->document()->findBlock(c.selectionStart());
        const QTextBlock last = txtInterpretation->document()->findBlock(c.selectionEnd());
        // Walks from the block holding the selection start through the block holding its end,
        // removing each from the list and clearing its indent.
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            list->remove(b);
            QTextBlockFormat bf = b.blockFormat();
            bf.setIndent(0);
            QTextCursor(b).setBlockFormat(bf);
            if (b == last)
                break;
        }
        formattingButton(QStringLiteral("Bullets"))->setChecked(false);
    } else {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDisc);
        // createList turns the cursor's paragraphs into a list with the disc style.
        c.createList(lf);
        formattingButton(QStringLiteral("Bullets"))->setChecked(true);
    }
}

void frmResultTemplates::SelectionToLowerCase()
{
    QTextCursor c = txtInterpretation->textCursor();
    if (c.hasSelection())
        c.insertText(c.selectedText().toLower(), c.charFormat());
}

void frmResultTemplates::SelectionToUpperCase()
{
    QTextCursor c = txtInterpretation->textCursor();
    if (c.hasSelection())
        c.insertText(c.selectedText().toUpper(), c.charFormat());
}

void frmResultTemplates::setAlignment(Qt::Alignment a, const QString& key)
{
    txtInterpretation->setAlignment(a);
    // Checking the button through the exclusive group unchecks the other alignments.
    formattingButton(key)->setChecked(true);
}

// AlignAbsolute keeps left and right as written even in right-to-left text.
void frmResultTemplates::SelectAlignLeft() { setAlignment(Qt::AlignLeft | Qt::AlignAbsolute, QStringLiteral("AlignLeft")); }
void frmResultTemplates::SelectAlignCenter() { setAlignment(Qt::AlignHCenter, QStringLiteral("AlignCenter")); }
void frmResultTemplates::SelectAlignRight() { setAlignment(Qt::AlignRight | Qt::AlignAbsolute, QStringLiteral("AlignRight")); }

void frmResultTemplates::txtInterpretation_SelChange()
{
    // The caret's line from the top of the text, as laid out in the box.
    const QTextCursor c = txtInterpretation->textCursor();
    int line = 0;
    const QTextBlock caretBlock = c.block();
    for (QTextBlock b = txtInterpretation->document()->begin(); b.isValid() && b != caretBlock; b = b.next())
        line += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
    if (const QTextLayout* l = caretBlock.layout(); l && l->lineCount() > 0)
        line += std::max(0, l->lineForTextPosition(c.positionInBlock()).lineNumber());
    bool ok = false;
    const int perPage = linesPerPageSetting().trimmed().toInt(&ok);
    // A setting that does not parse is passed as 0; an empty result is reported and leaves both
    // labels unchanged.
    const std::optional<int> page = pageOfLine(line, ok ? perPage : 0);
    if (!page) {
        MsgBox(QStringLiteral("The number of lines per page (TOTALLINEBREAKSPERPAGE) is not a whole number above 0."),
               vbInformation, QStringLiteral("Brevanta"));
        return;
    }
    lblPageNum->setText(QString::number(*page));
    lblLineBreaks->setText(QString::number(line));
}
