#include "results/frmResultEntry.h"

#include "data/KeyCodes.h"
#include "ui/FormParts.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "patients/modPatientLookups.h"
#include "platform/clsCurrentUser.h"
#include "results/ResultWindow.h"
#include "results/rules/ResultHandOff.h"
#include "ui/Events.h"
#include "ui/Layout.h"
#include "ui/ListGrid.h"
#include "ui/TypedKeys.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <memory>

using namespace results;

namespace {

const QStringList& headings()
{
    static const QStringList h = {
        QStringLiteral("Patient Name"), QStringLiteral("FisrtName"), QStringLiteral("Middle Name"),
        QStringLiteral("Revenue ID"),   QStringLiteral("Description"), QStringLiteral("Transaction Date"),
        QStringLiteral("Item ID"),      QStringLiteral("Quantity"),    QStringLiteral("Type"),
        QStringLiteral("Hospital No."), QStringLiteral("ID No."),      QStringLiteral("User ID"),
        QStringLiteral("Ref No."),      QStringLiteral("Ref No."),     QStringLiteral("Amount")};
    return h;
}

// The rows read when the list opens: more than a screen of the window shows. Each row
// read costs a walk through the patients' names up to its own (ten years of patients
// among the few with an exam awaiting its result), so the first screen is painted
// before the next ones are read.
constexpr int kFirstScreen = 40;

constexpr int kWidths[kWorkListColumns] = {4000, 0, 0, 1200, 4560, 2000, 1300, 1400, 0, 1200, 1000, 0, 900, 0, 900};

} // namespace

frmResultEntry::frmResultEntry(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmResultEntry"));
    setWindowTitle(QStringLiteral("Result Entry - Select Patient"));
    selectPatient = [](const ResultExam& e) { patients::select({e.hospNum, e.idNum, e.patientName, e.patientType}); };
    showWindow = [](Form& w) { w.Show(); };

    lblFilters = ui::label(this, "lblFilters", QStringLiteral("Search &Filters :"));
    cboSearchBy = new QComboBox(this);
    cboSearchBy->setObjectName(QStringLiteral("cboSearchBy"));
    lblFilters->setBuddy(cboSearchBy);
    txtTextSearch = ui::box(this, "txtTextSearch", false);
    tlbbtnSearch = ui::button(this, "tlbbtnSearch", QStringLiteral("S&earch"));
    cmbRevenues = new QComboBox(this);
    cmbRevenues->setObjectName(QStringLiteral("cmbRevenues"));
    cmbRevenues->setMinimumContentsLength(20);

    mfgrdPatient = new ui::ListGrid(this);
    mfgrdPatient->setObjectName(QStringLiteral("mfgrdPatient"));
    mfgrdPatient->setSelectionBehavior(QAbstractItemView::SelectRows);
    mfgrdPatient->setSelectionMode(QAbstractItemView::SingleSelection);
    mfgrdPatient->setFixedCols(0);
    mfgrdPatient->setCols(kWorkListColumns);
    FormatWorkListGrid();

    lblHint = ui::label(this, "lblHint", QStringLiteral("Double click the patient's name or click Process button."));
    cmdProcess = ui::button(this, "cmdProcess", QStringLiteral("&Select"));
    cmdRefresh = ui::button(this, "cmdRefresh", QStringLiteral("&Refresh"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Cancel"));
    txtHospNo = ui::box(this, "txtHospNo");
    txtIDNo = ui::box(this, "txtIDNo");
    txtResultID = ui::box(this, "txtResultID");
    for (QLineEdit* hidden : {txtHospNo, txtIDNo, txtResultID})
        hidden->setVisible(false);

    auto* filters = new QHBoxLayout;
    filters->addWidget(lblFilters);
    filters->addWidget(cboSearchBy);
    filters->addWidget(txtTextSearch, 1);
    filters->addWidget(tlbbtnSearch);
    filters->addSpacing(ui::twips(300, this));
    filters->addWidget(new QLabel(QStringLiteral("Department :"), this));
    filters->addWidget(cmbRevenues);
    auto* fraButtons = new QVBoxLayout;
    for (QPushButton* b : {cmdProcess, cmdRefresh, cmdClose})
        fraButtons->addWidget(b);
    fraButtons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(mfgrdPatient, 1);
    body->addLayout(fraButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(body, 1);
    layout->addWidget(lblHint);
    resize(ui::twips(16000, this), ui::twips(7000, this));

    ui::tabOrder({cboSearchBy, txtTextSearch, tlbbtnSearch, cmbRevenues, mfgrdPatient, cmdProcess, cmdRefresh, cmdClose});
    mfgrdPatient->installEventFilter(this);
    mfgrdPatient->viewport()->installEventFilter(this);

    ui::on(cboSearchBy, &QComboBox::activated, this, &frmResultEntry::cboSearchBy_Click);
    ui::onKeyPress(txtTextSearch, this, [this](int& k) { txtTextSearch_KeyPress(k); });
    ui::on(tlbbtnSearch, &QPushButton::clicked, this, &frmResultEntry::tlbbtnSearch_Click);
    ui::on(cmbRevenues, &QComboBox::activated, this, &frmResultEntry::cmbRevenues_Click);
    ui::on(cmdRefresh, &QPushButton::clicked, this, &frmResultEntry::cmdRefresh_Click);
    ui::on(mfgrdPatient, &ui::ListGrid::Click, this, &frmResultEntry::mfgrdPatient_Click);
    ui::on(mfgrdPatient, &ui::ListGrid::DblClick, this, &frmResultEntry::mfgrdPatient_DblClick);
    ui::on(cmdProcess, &QPushButton::clicked, this, &frmResultEntry::cmdProcess_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmResultEntry::cmdClose_Click);
}

void frmResultEntry::Form_Load()
{
    cboSearchBy->addItems({QString(), QStringLiteral("Last Name"), QStringLiteral("Admission No."),
                           QStringLiteral("Hospital No.")});
    cboSearchBy->setCurrentIndex(2);
    m_searchBy = SearchBy::AdmissionNo;
    LoadRevenueList();
}

void frmResultEntry::setMode(const QString& mode)
{
    const WorkListMode m = mode == QLatin1String("Inquiry") ? WorkListMode::Inquiry : WorkListMode::Entry;
    const bool openedAgain = m_loaded;
    const bool changed = m != m_mode || !m_loaded;
    m_mode = m;
    setWindowTitle(QStringLiteral("Result ") + Mode() + QStringLiteral(" - Select Patient"));
    if (changed)
        LoadData();
    // The arrow keys move in the list from the start; opened again, the window takes
    // typing in its filter (see cameBack).
    if (openedAgain)
        focusFilter();
    else
        mfgrdPatient->setFocus();
}

// Back from a result window, the list still shows the exam just done highlighted, and
// Enter in the list opens the highlighted exam: a number typed for the next patient and
// Enter there would open another patient's exam, whose result would then be typed for
// the wrong patient. So whenever the window comes back the focus is in the filter, its
// text picked to be typed over, where Enter searches. A click on one of its controls goes
// where it was made; one on its title bar does not.
void frmResultEntry::cameBack()
{
    if (!m_loaded)
        return;
    const bool clicked = QGuiApplication::mouseButtons() != Qt::NoButton;
    m_listPressed = false;
    // After the activation has put the focus back where it was last (the list, for a
    // click on the title bar too) and the click has reached its control.
    QTimer::singleShot(0, this, [this, clicked] {
        if (!isVisible() || isUnloading() || m_listPressed)
            return;
        QWidget* focus = QApplication::focusWidget();
        if (clicked && focus != mfgrdPatient && isAncestorOf(focus))
            return;
        focusFilter();
    });
}

void frmResultEntry::focusFilter()
{
    txtTextSearch->setFocus(Qt::OtherFocusReason);
    txtTextSearch->selectAll();
}

void frmResultEntry::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // Inside the main window the window comes back when its frame becomes the active one.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && !m_watchingFrame) {
        m_watchingFrame = true;
        connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
            if (!(was & Qt::WindowActive) && (now & Qt::WindowActive))
                cameBack();
        });
    }
}

bool frmResultEntry::event(QEvent* e)
{
    // A window of its own comes back when it is activated again.
    if (e->type() == QEvent::WindowActivate && !qobject_cast<QMdiSubWindow*>(parentWidget()))
        cameBack();
    return Form::event(e);
}

void frmResultEntry::LoadRevenueList()
{
    m_departments = results::LoadRevenueList(platform::loggedInEmployee());
    cmbRevenues->clear();
    cmbRevenues->addItem(QStringLiteral("(All departments)"));
    for (const ResultDepartmentEntry& d : m_departments)
        cmbRevenues->addItem(d.name);
    cmbRevenues->setCurrentIndex(0);
}

void frmResultEntry::LoadData()
{
    // The hourglass without running the pending events first: they would paint the
    // window empty (its first painting, on the first open) before its first page is
    // read, and then again with it; a page is read in a moment.
    ui::WaitCursor wait;
    WorkListFilter f;
    f.mode = m_mode;
    f.searchBy = cboSearchBy->currentText().isEmpty() ? SearchBy::None : m_searchBy;
    f.searchText = txtTextSearch->text();
    const int entry = cmbRevenues->currentIndex() - 1; // the first entry is every department
    if (entry >= 0 && entry < int(m_departments.size()))
        f.department = m_departments[size_t(entry)].id;
    f.employeeCode = platform::loggedInEmployee();
    auto rows = std::make_shared<WorkListRows>(f);
    m_loaded = true;
    mfgrdPatient->setRedraw(false);
    // The rows are made into text as the list reaches them.
    // The first read fills a screen; the list reads on as it is scrolled (or shows its
    // last row).
    mfgrdPatient->SetDataSource(
        WorkListRows::columns(), [rows](int n, QVector<QVector<QVariant>>& out) { return rows->read(n, out); },
        kFirstScreen);
    FormatWorkListGrid();
    if (mfgrdPatient->Rows() > 1)
        mfgrdPatient->setRow(1);
    mfgrdPatient->setRedraw(true);
    cmdProcess->setEnabled(true);
}

void frmResultEntry::FormatWorkListGrid()
{
    for (int c = 0; c < kWorkListColumns && c < mfgrdPatient->Cols(); ++c) {
        mfgrdPatient->setTextMatrix(0, c, headings()[c]);
        mfgrdPatient->setColWidth(c, kWidths[c]);
    }
}

bool frmResultEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mfgrdPatient->viewport() && event->type() == QEvent::MouseButtonPress)
        m_listPressed = true;
    if (watched == mfgrdPatient && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ui::deliver(this, &frmResultEntry::cmdProcess_Click);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmResultEntry::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        ui::deliver(this, &frmResultEntry::cmdClose_Click);
        return;
    }
    Form::keyPressEvent(e);
}

void frmResultEntry::cboSearchBy_Click()
{
    const QString by = cboSearchBy->currentText();
    if (by == QLatin1String("Last Name"))
        m_searchBy = SearchBy::LastName;
    else if (by == QLatin1String("Admission No."))
        m_searchBy = SearchBy::AdmissionNo;
    else if (by == QLatin1String("Hospital No."))
        m_searchBy = SearchBy::HospitalNo;
}

void frmResultEntry::txtTextSearch_KeyPress(int& keyAscii)
{
    if (keyAscii == keys::Enter) {
        keyAscii = 0;
        tlbbtnSearch_Click();
    }
}

void frmResultEntry::tlbbtnSearch_Click() { LoadData(); }

void frmResultEntry::cmbRevenues_Click() { LoadData(); }

void frmResultEntry::cmdRefresh_Click()
{
    txtTextSearch->clear();
    LoadData();
}

QStringList frmResultEntry::rowCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < kWorkListColumns; ++c)
        cells << mfgrdPatient->TextMatrix(row, c);
    return cells;
}

void frmResultEntry::mfgrdPatient_Click()
{
    const int row = mfgrdPatient->Row();
    if (row < 1 || row >= mfgrdPatient->Rows())
        return;
    txtHospNo->setText(mfgrdPatient->TextMatrix(row, WorkListColumn::HospNum));
    txtIDNo->setText(mfgrdPatient->TextMatrix(row, WorkListColumn::IdNum));
    txtResultID->setText(mfgrdPatient->TextMatrix(row, WorkListColumn::ResultID));
}

void frmResultEntry::mfgrdPatient_DblClick()
{
    mfgrdPatient_Click();
    cmdProcess_Click();
}

void frmResultEntry::cmdProcess_Click()
{
    const int row = mfgrdPatient->Row();
    if (mfgrdPatient->Rows() <= 1 || row < 1)
        return;
    const ResultExam exam = examOfRow(rowCells(row), m_mode);
    const QString department = G.ResultDepartment;
    const bool editMode = G.ResultEditMode;
    G.ResultDepartment = exam.department;
    G.ResultEditMode = exam.editMode;

    const ResultWindowKind kind = routeFor(exam.department, exam.itemId);
    ResultWindowFinder find = resultWindow(kind);
    if (!find)
        find = defaultResultWindow(kind);
    ResultHandOff* target = find(exam);
    if (!target)
        return;
    target->openExam(exam);
    // The patient is selected only once the window took the exam: a window that kept
    // another exam's unsaved result leaves the main window on that patient, so that
    // nothing started from it goes to the wrong one.
    if (target->holdsExam(exam)) {
        selectPatient(exam);
    } else {
        G.ResultDepartment = department;
        G.ResultEditMode = editMode;
    }
    if (auto* saving = dynamic_cast<ResultWindow*>(target)) {
        // Once per window: the list reads itself again after each of its saves.
        disconnect(saving, &ResultWindow::resultSaved, this, nullptr);
        ui::on(saving, &ResultWindow::resultSaved, this, &frmResultEntry::resultSaved);
    }
    if (auto* window = dynamic_cast<Form*>(target))
        showWindow(*window);
}

void frmResultEntry::resultSaved()
{
    const int row = mfgrdPatient->Row();
    LoadData();
    mfgrdPatient->readTo(row);
    if (row > 1 && mfgrdPatient->Rows() > 1)
        mfgrdPatient->setRow(std::min(row, mfgrdPatient->Rows() - 1));
}

void frmResultEntry::cmdClose_Click() { Unload(); }
