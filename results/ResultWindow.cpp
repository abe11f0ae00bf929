// Holds the frame frmEarCareResult, frmDentalResultEntry and frmResultEntryTemplate share,
// and through FindingsResultWindow frmEMGResult, frmEEGResult and frmStandardResult.
#include "results/ResultWindow.h"
#include "ui/Refusals.h"
#include "ui/WaitCursor.h"

#include "data/DbError.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "platform/clsCurrentUser.h"
#include "results/frmEMGResult.h"
#include "results/frmDentalResultEntry.h"
#include "results/frmEarCareResult.h"
#include "results/rules/EarCareResult.h"
#include "ui/Events.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"
#include "ui/ListGrid.h"
#include "ui/TypedKeys.h"
#include "ui/SavedInput.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace results {

namespace {

// The result windows' hospital captions, each with its colon; the dental chart keeps the
// charge windows' own.
patients::HeaderCaptions resultWindowHeaderCaptions(ResultWindowKind kind)
{
    patients::HeaderCaptions c;
    // The dental chart gets the default captions untouched; every other kind gets the hospital
    // captions below.
    if (kind == ResultWindowKind::Dental)
        return c;
    c.hospitalNo = QStringLiteral("Hospital No.:");
    c.idNo = QStringLiteral("OPD/Adm No.:");
    c.room = QStringLiteral("Room No.:");
    c.admissionDate = QStringLiteral("Admission Date:");
    c.company = QStringLiteral("Company:");
    return c;
}

} // namespace

void ResultWindow::showExamPatient()
{
    // The exam's patient for the window's life from here; the header shows nothing of
    // the exam before (`showHeader` empties every box it does not fill).
    setPatient({m_exam.hospNum, m_exam.idNum, m_exam.patientName, m_exam.patientType});
    // Fills the header from the patient just set.
    loadPatient();
}

// Returns the user's answer. openExam goes on to replace the typed result only when it is true.
bool ResultWindow::confirmDiscard()
{
    return data::askBeforeDropping(QStringLiteral("The result typed for %1 is not saved yet.\nDiscard it?").arg(m_exam.patientName),
                                   vbQuestion, windowTitle());
}

// The build steps run in this order because layOut arranges the header, verified frame, staff
// list, transaction frame and buttons that the earlier steps create. wireEvents comes last since
// it connects those widgets. The result area stays empty until a subclass fills it.
ResultWindow::ResultWindow(ResultWindowKind kind, QWidget* parent) : patients::PatientWindow(parent), m_kind(kind)
{
    buildExamHeader(kind);
    buildTransaction();
    buildVerified();
    buildStaffList();
    buildButtons();
    layOut();

    wireEvents();
}

void ResultWindow::buildExamHeader(ResultWindowKind kind)
{
    header = buildHeader(this, resultWindowHeaderCaptions(kind));
    // The exam's header: the numbers and dates show whole however narrow the window;
    // the attending doctor is not part of a result.
    const int numberWidth = header.txtPno->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 12;
    for (QLineEdit* e : {header.txtPno, header.txtId, header.txtDateAdmitted})
        e->setMinimumWidth(numberWidth);
    header.txtDoctorName->setVisible(false);
    // Hides every caption in the hospital frame whose buddy is the hidden doctor box.
    for (QLabel* caption : header.fraHospitalInfo->findChildren<QLabel*>())
        if (caption->buddy() == header.txtDoctorName)
            caption->setVisible(false);
}

void ResultWindow::buildTransaction()
{
    using namespace ui;
    fraTransaction = frame(this, "fraTransaction", QStringLiteral("Transaction Info"));
    txtRefnum = box(fraTransaction, "txtRefnum");
    txtResultID = box(fraTransaction, "txtResultID");
    txtItemID = box(fraTransaction, "txtItemID");
    txtAmount = box(fraTransaction, "txtAmount");
    // The transaction grid starts with rows 0 to 3. addTransactionBox appends further rows under
    // them.
    auto* tx = new QGridLayout(fraTransaction);
    labelled(tx, 0, 0, QStringLiteral("Reference Num"), txtRefnum);
    labelled(tx, 1, 0, QStringLiteral("Result ID"), txtResultID);
    labelled(tx, 2, 0, QStringLiteral("Item ID"), txtItemID);
    labelled(tx, 3, 0, QStringLiteral("Amount"), txtAmount);
}

void ResultWindow::buildVerified()
{
    using namespace ui;
    // The frame is kept both as a local and as m_fraVerified, which layOut, placeStaffList and
    // withoutReaderAndStaff use.
    auto* fraVerified = m_fraVerified = frame(this, "fraVerified", QString());
    dtpVerifiedDate = new QDateEdit(fraVerified);
    dtpVerifiedDate->setObjectName(QStringLiteral("dtpVerifiedDate"));
    dtpVerifiedDate->setCalendarPopup(true);
    dtpVerifiedDate->setDisplayFormat(data::qtDateFormat(data::fmt::ShownDate));
    // txtPicker repeats the verified date as text: dtpVerifiedDate_Change keeps it in step with
    // the picker, and showStored writes a stored date into it.
    txtPicker = box(fraVerified, "txtPicker");
    txtVerifiedDate = box(fraVerified, "txtVerifiedDate");
    // txtVerifiedDate stays hidden unless a window calls useVerifiedDateBox.
    txtVerifiedDate->setVisible(false);
    txtReaderId = box(fraVerified, "txtReaderId", false);
    txtReaderId->setMaximumWidth(ui::twips(1400, this));
    txtReader = box(fraVerified, "txtReader", false);
    cmdReader = button(fraVerified, "cmdReader", QStringLiteral("..."));
    cmdReader->setFixedWidth(ui::twips(400, this));
    lblSearchDoctor = label(fraVerified, "lblSearchDoctor", QStringLiteral("Search Doctor"));
    lblStaff = label(fraVerified, "lblStaff", QStringLiteral("Staff:"));
    txtAudioID = box(fraVerified, "txtAudioID", false);
    txtAudioID->setMaximumWidth(ui::twips(1400, this));
    txtAudiometrist = box(fraVerified, "txtAudiometrist");
    cmdAudio = button(fraVerified, "cmdAudio", QStringLiteral("..."));
    cmdAudio->setFixedWidth(ui::twips(400, this));
    auto* verified = new QGridLayout(fraVerified);
    auto* dateCaption = ui::label(fraVerified, "lblVerifiedDate", QStringLiteral("Verified Date"));
    dateCaption->setBuddy(dtpVerifiedDate);
    verified->addWidget(dateCaption, 0, 0);
    verified->addWidget(dtpVerifiedDate, 0, 1);
    verified->addWidget(txtPicker, 0, 2, 1, 2);
    // txtVerifiedDate shares cell (0,1) with the picker; useVerifiedDateBox swaps which of the two
    // is visible.
    verified->addWidget(txtVerifiedDate, 0, 1);
    auto* readerCaption = m_readerCaption = new QLabel(QStringLiteral("Verified &By:"), fraVerified);
    readerCaption->setBuddy(txtReaderId);
    verified->addWidget(readerCaption, 1, 0);
    verified->addWidget(txtReaderId, 1, 1);
    verified->addWidget(txtReader, 1, 2);
    verified->addWidget(cmdReader, 1, 3);
    verified->addWidget(lblSearchDoctor, 1, 4);
    lblStaff->setBuddy(txtAudioID);
    verified->addWidget(lblStaff, 2, 0);
    verified->addWidget(txtAudioID, 2, 1);
    verified->addWidget(txtAudiometrist, 2, 2);
    verified->addWidget(cmdAudio, 2, 3);
    // Only the name column grows; the id boxes are capped at 1400 twips and the buttons fixed at
    // 400.
    verified->setColumnStretch(2, 1);
}

void ResultWindow::buildStaffList()
{
    // The staff pick list, shown under the staff box by "...".
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    grdAudio = new ui::ListGrid(Picture1);
    grdAudio->setObjectName(QStringLiteral("grdAudio"));
    grdAudio->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAudio->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* pick = new QVBoxLayout(Picture1);
    pick->setContentsMargins(0, 0, 0, 0);
    pick->addWidget(grdAudio);
    Picture1->setVisible(false);
    // The height is fixed at 1900 twips because placeStaffList positions the list by that height.
    Picture1->setFixedHeight(ui::twips(1900, this));
}

void ResultWindow::buildButtons()
{
    using namespace ui;
    cmdSave = button(this, "cmdSave", QStringLiteral("Save"));
    cmdSavePrint = button(this, "cmdSavePrint", QStringLiteral("Save / Print"));
    cmdEdit = button(this, "cmdEdit", QStringLiteral("Edit"));
    cmdClose = button(this, "cmdClose", QStringLiteral("Close"));
}

void ResultWindow::layOut()
{
    // m_resultArea is left empty here; subclasses fill it through resultArea(), as
    // FindingsResultWindow does.
    m_resultArea = new QVBoxLayout;
    auto* top = m_headerRow = new QHBoxLayout;
    top->addWidget(header.fraPatientInfo, 3);
    top->addWidget(header.fraHospitalInfo, 2);
    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(m_resultArea, 1);
    left->addWidget(m_fraVerified);
    // The result and verified column gets three parts of the width and the button column one part.
    middle->addLayout(left, 3);
    auto* right = m_buttonColumn = new QVBoxLayout;
    right->addWidget(fraTransaction);
    right->addStretch();
    for (QPushButton* b : {cmdSave, cmdSavePrint, cmdEdit, cmdClose})
        right->addWidget(b);
    middle->addLayout(right, 1);
    // On a screen too small for the whole window the form scrolls; its boxes never
    // squeeze into one another.
    auto* scroll = m_scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrForm"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = m_content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("picForm"));
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    scroll->setWidget(content);
    // The staff list floats over the form instead of taking a place in it: opening it
    // never makes the form taller, so the window does not start to scroll.
    Picture1->setParent(content);
    Picture1->setVisible(false);
    // The content is watched so that eventFilter can move an open staff list whenever the form is
    // resized.
    content->installEventFilter(this);
    m_middle = middle;
    auto* outer = m_outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll);
}

// Returns the content's hint, widened by the side button column once buttonsBesideForm has moved
// it there, and never narrower than 12500 twips.
QSize ResultWindow::sizeHint() const
{
    // The whole form, as it would be without the scrolling (and the buttons beside it).
    QSize whole = m_content->sizeHint();
    if (m_side) {
        const QSize side = m_side->sizeHint();
        whole = QSize(whole.width() + side.width(), std::max(whole.height(), side.height()));
    }
    return whole.expandedTo(QSize(ui::twips(12500, this), 0));
}

// Moves the button column out of the scrolled form into its own widget beside the scroll area. A
// second call does nothing because m_side is already set.
void ResultWindow::buttonsBesideForm()
{
    if (m_side)
        return;
    m_middle->removeItem(m_buttonColumn);
    // The column is detached from the middle row before it is installed on m_side.
    m_buttonColumn->setParent(nullptr);
    m_side = new QWidget(this);
    m_side->setObjectName(QStringLiteral("picButtons"));
    m_side->setLayout(m_buttonColumn);
    // The form takes the room; the buttons keep theirs.
    m_outer->addWidget(m_side, 0);
    // Index 0 is the scroll area, so the form takes any extra width and the buttons keep their
    // hint.
    m_outer->setStretch(0, 1);
}

void ResultWindow::wireEvents()
{
    // Every date change rewrites txtPicker.
    ui::on(dtpVerifiedDate, &QDateEdit::dateChanged, this, &ResultWindow::dtpVerifiedDate_Change);
    // The reader: "DR. Last,First Middle" found by its code; an empty code moves to the
    // name box; after a search the staff box follows once the reader is named.
    patients::DoctorBoxes::Settings reader;
    reader.byNameCode = QString();
    reader.nameSeparator = QStringLiteral(",");
    reader.nameTyped = false;
    reader.unnamedMessage = QStringLiteral("Invalid Doctor's ID. Please try again.");
    Reader = new patients::DoctorBoxes(txtReaderId, cmdReader, txtReader, reader, this);
    // Once the reader is named, readerGiven enables the staff box and moves focus to it.
    ui::on(Reader, &patients::DoctorBoxes::given, this, &ResultWindow::readerGiven);
    ui::on(cmdAudio, &QPushButton::clicked, this, &ResultWindow::cmdAudio_Click);
    ui::onKeyPress(txtAudioID, this, [this](int& k) { txtAudioID_KeyPress(k); });
    ui::on(grdAudio, &ui::ListGrid::Click, this, &ResultWindow::grdAudio_Click);
    ui::on(grdAudio, &ui::ListGrid::DblClick, this, &ResultWindow::grdAudio_Click);
    // Enter on a staff member picks him, as a click does.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* pick = new QShortcut(QKeySequence(key), grdAudio, nullptr, nullptr, Qt::WidgetShortcut);
        ui::on(pick, &QShortcut::activated, this, &ResultWindow::grdAudio_Click);
    }
    ui::on(cmdSave, &QPushButton::clicked, this, &ResultWindow::cmdSave_Click);
    ui::on(cmdSavePrint, &QPushButton::clicked, this, &ResultWindow::cmdSavePrint_Click);
    ui::on(cmdEdit, &QPushButton::clicked, this, &ResultWindow::cmdEdit_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &ResultWindow::cmdClose_Click);
    // Changes to the reader and staff boxes mark the result as changed; subclasses add their own
    // boxes.
    watchChanges({Reader, txtReaderId, txtReader, txtAudioID});
}

void ResultWindow::setStaffCaption(const QString& caption) { lblStaff->setText(caption); }
void ResultWindow::setReaderCaption(const QString& caption) { m_readerCaption->setText(caption); }

// Swaps the picker for the plain date box. The caption's buddy is cleared because its access key
// would otherwise move focus to the hidden picker.
void ResultWindow::useVerifiedDateBox()
{
    dtpVerifiedDate->setVisible(false);
    txtPicker->setVisible(false);
    txtVerifiedDate->setVisible(true);
    if (auto* caption = findChild<QLabel*>(QStringLiteral("lblVerifiedDate")))
        caption->setBuddy(nullptr);
}

void ResultWindow::addTransactionBox(const QString& caption, QLineEdit* box)
{
    // The cast relies on buildTransaction having given the frame a QGridLayout. The box is
    // reparented and goes into the row after the last one.
    auto* grid = static_cast<QGridLayout*>(fraTransaction->layout());
    box->setParent(fraTransaction);
    ui::labelled(grid, grid->rowCount(), 0, caption, box);
}

// Hides the reader and staff frame along with the pick list.
void ResultWindow::withoutReaderAndStaff()
{
    m_fraVerified->setVisible(false);
    Picture1->setVisible(false);
}

// focusFirst falls back to this box when the result is neither locked nor stored.
QWidget* ResultWindow::firstEntry() const { return txtReaderId; }

// The same exam means reference number, item, admission number and result id all match; name,
// amount and mode are not compared.
bool ResultWindow::holdsExam(const ResultExam& exam) const
{
    return exam.refNum == m_exam.refNum && exam.itemId == m_exam.itemId && exam.idNum == m_exam.idNum
        && exam.resultId == m_exam.resultId;
}

// Opening another exam over unsaved typing asks first. The same exam with unsaved typing is left
// exactly as it is. Otherwise every box is reset, and in edit mode the stored result is loaded
// before the lock state is set.
void ResultWindow::openExam(const ResultExam& exam)
{
    const bool sameExam = holdsExam(exam);
    if (isUncommitted() && !sameExam && !confirmDiscard())
        return;
    if (isUncommitted() && sameExam)
        return; // the exam as the user left it
    m_exam = exam;
    m_savedResultId.clear();
    // The department and edit mode are also published in G for other code to read.
    G.ResultDepartment = exam.department;
    G.ResultEditMode = exam.editMode;

    // The picker starts at today. A stored result loaded below may replace that date.
    dtpVerifiedDate->setDate(QDate::currentDate());
    dtpVerifiedDate_Change();
    showExamPatient();
    txtRefnum->setText(exam.refNum);
    txtResultID->setText(exam.resultId);
    txtItemID->setText(exam.itemId);
    txtAmount->setText(exam.amount);
    for (QLineEdit* b : {txtReaderId, txtReader, txtAudioID, txtAudiometrist})
        b->clear();
    txtVerifiedDate->clear();
    Picture1->setVisible(false);
    clearResult();

    bool locked = false;
    if (exam.editMode) {
        // The result id is trimmed before the lookup.
        const bool found = loadResult(exam.resultId.trimmed());
        if (!found)
            MsgBox(QStringLiteral("No result is stored under the number %1. The window opens empty.").arg(exam.resultId),
                   vbInformation, QStringLiteral("Message"));
        // Example: edit mode with a result found and m_locksStored set leaves everything read-only
        // with only Edit enabled. When no result is found the window opens empty and editable.
        locked = found && m_locksStored;
        m_stored = found;
    } else {
        m_stored = false;
    }
    m_locked = locked;
    lockResult(locked);
    txtReaderId->setEnabled(!locked);
    txtAudioID->setEnabled(!locked);
    cmdReader->setEnabled(!locked);
    cmdAudio->setEnabled(!locked);
    // Edit is enabled only while the result is locked; cmdEdit_Click disables it again.
    cmdEdit->setEnabled(locked);
    // Marked clean after loading, so loading a stored result does not count as typing.
    markClean();
    // A hidden window is focused later by showEvent.
    if (isVisible())
        focusFirst();
}

void ResultWindow::showEvent(QShowEvent* e)
{
    patients::PatientWindow::showEvent(e);
    // Shown in the main window's work area for the first time: the whole form, as far
    // as the area has room (the main window fits it in); smaller, it scrolls.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !m_sized) {
        m_sized = true;
        sub->resize(sub->sizeHint());
    }
    // Focus is deferred to the next event-loop pass, after the show has finished.
    QTimer::singleShot(0, this, [this] { focusFirst(); });
}

// Focus goes to Edit when locked, else to Save/Print for a stored result if that button is
// enabled, else to the first entry box.
void ResultWindow::focusFirst()
{
    if (m_locked)
        cmdEdit->setFocus();
    else if (m_stored && cmdSavePrint->isEnabled())
        cmdSavePrint->setFocus();
    else if (QWidget* first = firstEntry())
        first->setFocus();
}

// Most values are read back from the boxes as shown. Patient type and department come from the
// exam, which no box shows, and the employee code from the logged-in user.
ResultHeader ResultWindow::resultHeader() const
{
    ResultHeader h;
    h.resultId = txtResultID->text();
    h.hospNum = header.txtPno->text();
    h.idNum = header.txtId->text();
    h.patientType = m_exam.patientType;
    h.room = header.txtRoom->text();
    h.itemId = txtItemID->text();
    h.amount = txtAmount->text();
    h.refNum = txtRefnum->text();
    h.department = m_exam.department;
    h.readerId = txtReaderId->text().trimmed();
    h.lastName = header.txtLastName->text();
    h.firstName = header.txtFirstName->text();
    h.employeeCode = platform::loggedInEmployee();
    return h;
}

void ResultWindow::showStored(const QString& readerId, const QString& readerName, const QString& staffId,
                              const QString& staffName, const QDateTime& verified)
{
    txtReaderId->setText(readerId);
    txtReader->setText(readerName);
    txtAudioID->setText(staffId);
    txtAudiometrist->setText(staffName);
    txtPicker->setText(data::formatDate(verified, data::fmt::ShownDate));
}

void ResultWindow::dtpVerifiedDate_Change()
{
    // The picker's date is paired with an empty time, so only the date part is shown.
    txtPicker->setText(data::formatDate(QDateTime(dtpVerifiedDate->date(), QTime()), data::fmt::ShownDate));
}

void ResultWindow::readerGiven()
{
    txtAudioID->setEnabled(true);
    txtAudioID->setFocus();
}

// The pick list's rows come from LoadAudiometrists.
Recordset ResultWindow::staffList() const { return LoadAudiometrists(); }

void ResultWindow::cmdAudio_Click()
{
    // The list is read again on every click, so it shows the staff as they are now.
    const Recordset staff = staffList();
    Picture1->setVisible(true);
    // Three columns are set up: column 0 is fixed, then id and name, with widths in twips. When
    // there is at least one staff row, the first is selected and the grid takes focus.
    grdAudio->setCols(3);
    grdAudio->setFixedCols(1);
    grdAudio->SetDataSource(staff);
    grdAudio->setTextMatrix(0, 1, QStringLiteral("Userid"));
    grdAudio->setTextMatrix(0, 2, QStringLiteral("AudioMetrist"));
    grdAudio->setColWidth(0, 400);
    grdAudio->setColWidth(1, 1000);
    grdAudio->setColWidth(2, 2500);
    if (grdAudio->Rows() > 1) {
        grdAudio->setRow(1);
        grdAudio->setFocus();
    }
    // The list is placed after it is filled and raised so that it floats above the form's boxes.
    placeStaffList();
    Picture1->raise();
}

void ResultWindow::placeStaffList()
{
    // As wide as the reader and staff frame; under the staff box where the form shown
    // has room for it, else over the form just above the frame.
    const QRect frame(m_fraVerified->mapTo(m_content, QPoint(0, 0)), m_fraVerified->size());
    const int height = Picture1->height();
    // m_content->y() turns negative as the form scrolls down. The visible bottom is then measured
    // in content coordinates.
    const int shownBottom = m_scroll->viewport()->height() - m_content->y();
    int top = txtAudioID->mapTo(m_content, QPoint(0, txtAudioID->height())).y() + 2;
    // Example: viewport height 5000 with content y = -200 gives shownBottom 5200. A list 300 tall
    // whose top would be 5000 moves to the frame's top minus 300.
    if (top + height > shownBottom)
        top = frame.top() - height;
    // The top is clamped at 0, so the list never starts above the form.
    Picture1->setGeometry(frame.left(), qMax(0, top), frame.width(), height);
}

bool ResultWindow::eventFilter(QObject* watched, QEvent* e)
{
    // While the list is open it follows resizes of the form. The event is always passed on.
    if (watched == m_content && e->type() == QEvent::Resize && Picture1->isVisible())
        placeStaffList();
    return patients::PatientWindow::eventFilter(watched, e);
}

void ResultWindow::txtAudioID_KeyPress(int& keyAscii)
{
    // Enter opens the pick list instead of reaching the box. Setting the key to 0 swallows it.
    if (keyAscii == keys::Enter) {
        keyAscii = 0;
        cmdAudio_Click();
        return;
    }
    // Any other typed key clears the staff name, because it no longer matches the code being
    // typed.
    if (keyAscii != 0)
        txtAudiometrist->clear();
}

void ResultWindow::grdAudio_Click()
{
    // The header row 0 and rows out of range are ignored, so a click on the headers picks nobody.
    if (grdAudio->Row() < 1 || grdAudio->Row() >= grdAudio->Rows())
        return;
    txtAudioID->setText(grdAudio->TextMatrix(grdAudio->Row(), 1));
    txtAudiometrist->setText(grdAudio->TextMatrix(grdAudio->Row(), 2));
    Picture1->setVisible(false);
    // A pick counts as a change. staffPicked then lets the subclass move on, for example to the
    // first findings box.
    markDirty();
    staffPicked();
}

bool ResultWindow::save()
{
    // A refused check saves nothing. The window stays open with the refusal shown and its name box
    // cleared where dropRefusedName applies.
    if (const std::optional<data::Refusal> refusal = checkResult()) {
        dropRefusedName(*refusal);
        ui::showRefusal(this, *refusal, QStringLiteral("Message"), vbInformation);
        return false;
    }
    // A DbError from the engine becomes NothingSaved inside the hourglass call. When that call
    // reports failure, save returns false and the window keeps its state.
    if (!ui::saveUnderHourglass([&] {
            try {
                m_savedResultId = saveResult(resultHeader());
            } catch (const DbError& e) {
                throw NothingSaved(e, QStringLiteral("The result"));
            }
        }))
        return false;
    // Stored: what comes while the box (and a slip) is up reaches nothing of the
    // window; the caller opens it again where the window stays on the saved result.
    ui::closeInput(this);
    markClean();
    // The window now holds the saved result: a further save changes it under its number.
    txtResultID->setText(m_savedResultId);
    // The exam now points at the saved id in edit mode, so a later openExam of it counts as the
    // same exam.
    m_exam.resultId = m_savedResultId;
    m_exam.editMode = true;
    m_stored = true;
    // The signal is raised before the message box, so listeners update while the box is up.
    Q_EMIT resultSaved();
    MsgBox(QStringLiteral("Result Successfully saved."), vbInformation);
    return true;
}

void ResultWindow::dropRefusedName(const data::Refusal& refusal)
{
    // A reader or staff code the check does not find takes its name with it: the name
    // box never shows someone the code does not stand for. A missing code has no name
    // to drop.
    const std::pair<QLineEdit*, QLineEdit*> codes[] = {{txtReaderId, txtReader}, {txtAudioID, txtAudiometrist}};
    // The name is cleared only when the refusal's focus names the code box and that box holds
    // text. Example: a refusal focused on "txtAudioID" with "123" typed clears txtAudiometrist.
    for (const auto& [code, name] : codes)
        if (refusal.focus == code->objectName() && !code->text().trimmed().isEmpty())
            name->clear();
}

void ResultWindow::cmdSave_Click()
{
    if (!save())
        return;
    // With m_staysOpen set the window stays on the saved result; otherwise it unloads.
    if (m_staysOpen)
        ui::openInput(this); // the box is answered: a further Save changes the result, as designed
    else
        Unload();
}

void ResultWindow::cmdSavePrint_Click()
{
    if (!save())
        return;
    // The id is copied before printing, so the print callback uses the saved id.
    const QString id = m_savedResultId;
    printSaved(QStringLiteral("The result"), id, QStringLiteral("Result Inquiry"), [&] { printResult(id); });
    Unload();
}

void ResultWindow::cmdEdit_Click()
{
    // Unlocks the result through editResult. It is marked changed at once, so opening another exam
    // asks before dropping it.
    m_locked = false;
    editResult();
    markDirty();
    for (QWidget* w : {static_cast<QWidget*>(txtReaderId), static_cast<QWidget*>(txtAudioID),
                       static_cast<QWidget*>(cmdReader), static_cast<QWidget*>(cmdAudio)})
        w->setEnabled(true);
    cmdEdit->setEnabled(false);
    txtReaderId->setFocus();
}

void ResultWindow::cmdClose_Click() { closeWindow(); }

// Picks the window that receives an exam of each kind: EarCare and Eeg go to frmEarCareResult, Emg
// to frmEMGResult, and any other kind to frmDentalResultEntry. The exam argument is not used in
// the choice.
ResultWindowFinder defaultResultWindow(ResultWindowKind kind)
{
    if (kind == ResultWindowKind::EarCare || kind == ResultWindowKind::Eeg)
        return [](const ResultExam&) -> ResultHandOff* { return &Forms::get<frmEarCareResult>(); };
    if (kind == ResultWindowKind::Emg)
        return [](const ResultExam&) -> ResultHandOff* { return &Forms::get<frmEMGResult>(); };
    return [](const ResultExam&) -> ResultHandOff* { return &Forms::get<frmDentalResultEntry>(); };
}

} // namespace results
