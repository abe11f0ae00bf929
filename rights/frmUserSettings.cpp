/*
 * Edits one employee's access rights. The Users tab lists employees from rights::rightsEmployees,
 * typing in the box searches by name prefix, and clicking a row opens the User Setting tab, where
 * LoadMenus binds four grids for that employee: menus, files, reports and revenues. In the first
 * three grids a click in column 0 flips a "1"/"0" flag in column 3 along with its tick picture. In
 * the revenue grid a floating list, cmbSet, writes the setting in column 3 and the flag in column
 * 4 when its row is left. m_ownMove marks cell moves made by the code itself, so
 * currentCellChanged does not take them for the user leaving a row.
 */
#include "rights/frmUserSettings.h"

#include "data/Globals.h"
#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "platform/clsCurrentUser.h"
#include "rights/rules/AccessRights.h"
#include "rights/rules/RightsAdministration.h"
#include "rights/GridFormat.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilters.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"
#include "ui/SavedInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString kDefault = QStringLiteral("Default");
const QString kImmediate = QStringLiteral("Immediate");
const QString kCanAccess = QStringLiteral("Can Access");
const QString kNoAccess = QStringLiteral("No Access");
// Picture names that setPicture stores under Qt::UserRole on column 0 and CellPicture reads back,
// telling the two ticks apart.
const QString kImgCheck = QStringLiteral("imgCheck");
const QString kImgUncheck = QStringLiteral("imgUncheck");

// The flag column of a rights grid: the granted flag of the menu, file and report
// grids, the access flag of the revenue grid.
constexpr int kMenuFlagCol = 3;
// In the revenue grid, column 3 holds the setting text (Default, Immediate, Can Access or No
// Access) and column 4 holds the "1"/"0" flag that drives the tick.
constexpr int kRevenueSettingCol = 3;
constexpr int kRevenueFlagCol = 4;

// The colour of the employee found by the search (red 247, green 216, blue 157).
const QColor kFoundColour(247, 216, 157);

// A right this program does not read is drawn in grey, with a word on why.
const QColor kNotReadColour(112, 112, 112);
const QString kNotReadTip = QStringLiteral("Not used by this program: its command is open to every user or follows "
                                           "a right in black. Kept for the hospital's other programs.");
// Set on each cell of a menu, file or report row and read back by RightNotRead; UserRole + 1 keeps
// it apart from the picture name stored under UserRole.
constexpr int kNotReadRole = Qt::UserRole + 1;

QIcon tickPicture(bool ticked)
{
    // A 14 by 14 transparent pixmap; the 12-pixel box is drawn at half-pixel offsets so its
    // 1-pixel border falls on whole pixels.
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 0.5, 12, 12));
    // The green three-point tick is drawn only when the right is granted.
    if (ticked) {
        p.setPen(QPen(QColor(0, 110, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(5.5, 10), QPointF(10.5, 3.5)}));
    }
    return QIcon(pm);
}

// A granted flag as the grids keep it: "1" granted, "0" not (the server may answer a
// bit as true or false).
QString flagText(const QString& stored)
{
    const QString t = stored.trimmed();
    // Case is ignored and blanks are trimmed: "True" gives "1", "0" gives "0" and " 1 " gives "1".
    // Any text whose leadingNumber is not zero also counts as granted.
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (leadingNumber(t) != 0) ? QStringLiteral("1")
                                                                                                  : QStringLiteral("0");
}

// Sets the flag for the scope; it is as it was again when the scope ends.
[[nodiscard]] auto ownMove(bool& flag)
{
    // std::exchange returns the old value, so guards can nest: an inner guard finds true and
    // restores true, which leaves the outer guard to restore false.
    const bool was = std::exchange(flag, true);
    // The guard keeps a reference to flag, so flag must outlive it; here it is always the member
    // m_ownMove.
    return qScopeGuard([&flag, was] { flag = was; });
}

} // namespace

frmUserSettings::frmUserSettings(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmUserSettings"));
    // Long lists of rights: resizable although it opens modally.
    ui::setSizableWhenModal(this);
    setWindowTitle(QStringLiteral("Access Rights"));

    sstUserSetting = new QTabWidget(this);

    // "Users": the employees of the two departments.
    auto* usersPage = new QWidget;
    txtSearch = new QLineEdit(usersPage);
    // Filtered so that Down and typed characters pass through eventFilter first.
    txtSearch->installEventFilter(this);
    grdUsers = new FlexGrid(usersPage);
    // A click selects the whole employee row.
    grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search User :"), usersPage));
    search->addWidget(txtSearch, 1);
    auto* users = new QVBoxLayout(usersPage);
    users->addLayout(search);
    users->addWidget(grdUsers, 1);
    users->addWidget(new QLabel(QStringLiteral("Double Click Selected User for Access Rights."), usersPage));
    sstUserSetting->addTab(usersPage, QStringLiteral("Users"));

    // "User Setting": the chosen employee's four lists of rights.
    auto* settingPage = new QWidget;
    lblName = new QLabel(settingPage);
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    tabMenu = new QTabWidget(settingPage);
    auto addGrid = [this](const QString& caption) {
        auto* page = new QWidget;
        auto* grid = new FlexGrid(page);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(grid);
        tabMenu->addTab(page, caption);
        return grid;
    };
    grdMenu = addGrid(QStringLiteral("Menu"));
    grdFile = addGrid(QStringLiteral("File"));
    grdReports = addGrid(QStringLiteral("Reports"));
    grdRevenues = addGrid(QStringLiteral("Revenues"));
    // The settings list floats over the revenue grid's Setting cell; it is chosen from,
    // never typed into, so only the four settings can reach a row.
    cmbSet = new QComboBox(grdRevenues->viewport());
    cmbSet->setEditable(false);
    // Filtered for Enter, which eventFilter sends to cmbSet_KeyPress.
    cmbSet->installEventFilter(this);
    // Hidden until placeList sets it over a row.
    cmbSet->hide();
    lblRightsLegend = new QLabel(QStringLiteral("Rights in grey are not used by this program: their commands are open "
                                                "to every user or follow a right in black. They are kept for the "
                                                "hospital's other programs."),
                                 settingPage);
    lblRightsLegend->setWordWrap(true);
    {
        QPalette grey = lblRightsLegend->palette();
        grey.setColor(QPalette::WindowText, kNotReadColour);
        lblRightsLegend->setPalette(grey);
    }
    chkSelect = new QCheckBox(QStringLiteral("Select All"), settingPage);
    cmdSave = new QPushButton(QStringLiteral("&Save"), settingPage);
    cmdDelete = new QPushButton(QStringLiteral("Remove Access"), settingPage);
    cmdClose = new QPushButton(QStringLiteral("&Close"), settingPage);
    setCancelButton(cmdClose);
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Employee Name:"), settingPage));
    name->addWidget(lblName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkSelect);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    auto* setting = new QVBoxLayout(settingPage);
    setting->addLayout(name);
    setting->addWidget(tabMenu, 1);
    setting->addWidget(lblRightsLegend);
    setting->addLayout(buttons);
    sstUserSetting->addTab(settingPage, QStringLiteral("User Setting"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstUserSetting);
    // Tall enough for the fourteen menu rights above the line that explains the grey ones.
    resize(ui::twips(8400, this), ui::twips(9800, this));

    ui::tabOrder({txtSearch, grdUsers, tabMenu, grdMenu, grdFile, grdReports, grdRevenues, cmbSet, chkSelect, cmdSave,
                  cmdDelete, cmdClose});
    wireEvents();
}

void frmUserSettings::wireEvents()
{
    ui::on(txtSearch, &QLineEdit::textChanged, this, &frmUserSettings::txtSearch_Change);
    ui::on(grdUsers, &FlexGrid::Click, this, &frmUserSettings::grdUsers_Click);
    // A single click and a double click both open the employee, so one click is enough.
    ui::on(grdUsers, &FlexGrid::DblClick, this, &frmUserSettings::grdUsers_Click);
    ui::on(sstUserSetting, &QTabWidget::currentChanged, this, &frmUserSettings::sstUserSetting_Click);
    ui::on(tabMenu, &QTabWidget::currentChanged, this, &frmUserSettings::tabMenu_Click);
    ui::on(chkSelect, &QCheckBox::toggled, this, &frmUserSettings::chkSelect_Click);
    ui::on(grdMenu, &FlexGrid::Click, this, &frmUserSettings::grdMenu_Click);
    ui::on(grdFile, &FlexGrid::Click, this, &frmUserSettings::grdFile_Click);
    ui::on(grdReports, &FlexGrid::Click, this, &frmUserSettings::grdReports_Click);
    ui::on(grdRevenues, &FlexGrid::Click, this, &frmUserSettings::grdRevenues_Click);
    // Every change of current cell reports the row being left. Moves made under ownMove are
    // ignored, and previousRow is -1 when there was no current cell before.
    ui::on(grdRevenues, &QTableWidget::currentCellChanged, this, [this](int, int, int previousRow, int) {
        if (!m_ownMove && previousRow >= 0)
            grdRevenues_LeaveCell(previousRow);
    });
    ui::on(cmbSet, &QComboBox::activated, this, &frmUserSettings::cmbSet_Click);
    ui::on(cmdSave, &QPushButton::clicked, this, &frmUserSettings::cmdSave_Click);
    ui::on(cmdDelete, &QPushButton::clicked, this, &frmUserSettings::cmdDelete_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmUserSettings::cmdClose_Click);
}

void frmUserSettings::Form_Load()
{
    {
        // Signals are blocked so that setting the tabs here does not run tabMenu_Click or
        // sstUserSetting_Click before the grids are loaded.
        const QSignalBlocker inner(tabMenu);
        const QSignalBlocker outer(sstUserSetting);
        tabMenu->setCurrentIndex(TabMenu);
        sstUserSetting->setCurrentIndex(0);
    }
    // The settings tab stays disabled until grdUsers_Click chooses an employee.
    sstUserSetting->setTabEnabled(1, false);
    cmdDelete->setEnabled(false);
    Grid_Init();
    LoadEmployees();
    // Reset after loading, so cmbSet_Click applies nothing until the user has actually clicked the
    // revenue grid.
    m_revenueTouched = false;
}

void frmUserSettings::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    ui::deliver(this, &frmUserSettings::Form_Activate);
}

void frmUserSettings::Form_Activate() { txtSearch->setFocus(); }

// ---- Employees ----

void frmUserSettings::Grid_Init()
{
    rightsui::formatGrid(grdUsers, QStringLiteral("|Code |Employee Name"), {500, 1500, 5000, 0});
    // Three columns: column 0 for the row number, 1 for the employee code and 2 for the name.
    grdUsers->setCols(3);
    // Column 0 shows each row's index, so the first data row shows 1.
    for (int r = grdUsers->FixedRows(); r < grdUsers->Rows(); ++r)
        grdUsers->setTextMatrix(r, 0, QString::number(r));
}

void frmUserSettings::LoadEmployees()
{
    // The search text is passed as typed, without trimming.
    const Recordset rs = rights::rightsEmployees(txtSearch->text());
    grdUsers->setEnabled(!rs.isEmpty());
    grdUsers->SetDataSource(rs);
    // Grid_Init runs after SetDataSource, so the numbering and widths apply to the new rows.
    Grid_Init();
}

// Typed characters pass through UpperCaseKey; when the result differs, eventFilter inserts it
// itself.
void frmUserSettings::txtSearch_KeyPress(int& keyAscii) { keyAscii = UpperCaseKey(keyAscii); }

void frmUserSettings::txtSearch_Change()
{
    const QString text = txtSearch->text();
    const int rows = grdUsers->Rows();
    const int cols = grdUsers->Cols();
    // An empty box takes every highlight away by painting the palette's base colour back.
    if (text.isEmpty()) {
        for (int r = 1; r < rows; ++r)
            for (int c = 1; c < cols; ++c)
                if (QTableWidgetItem* it = grdUsers->item(r, c))
                    it->setBackground(palette().base());
        return;
    }
    // The name is data: a quote or any other character is compared as it is.
    for (int r = 1; r < rows; ++r) {
        // A case-sensitive prefix match on the name column. Only the first match is marked, made
        // current and scrolled to the top.
        if (!grdUsers->TextMatrix(r, 2).startsWith(text))
            continue;
        grdUsers->setRow(r);
        for (int c = 1; c < cols; ++c) {
            grdUsers->setTextMatrix(r, c, grdUsers->TextMatrix(r, c)); // makes sure the cell exists
            grdUsers->item(r, c)->setBackground(kFoundColour);
        }
        if (QTableWidgetItem* it = grdUsers->item(r, 1))
            grdUsers->scrollToItem(it, QAbstractItemView::PositionAtTop);
        return;
    }
}

void frmUserSettings::txtSearch_KeyDown(int keyCode)
{
    if (keyCode != Qt::Key_Down || grdUsers->Rows() <= 1)
        return;
    grdUsers->setFocus();
    // rowAt(0) is the row at the top of the visible area, or -1 when there is none; qMax lifts
    // either case to at least the first data row.
    const int top = qMax(1, grdUsers->rowAt(0));
    grdUsers->setRow(top);
    grdUsers->selectRow(top);
}

void frmUserSettings::grdUsers_Click()
{
    const int row = grdUsers->Row();
    // Row 0 is the header, so a click there opens nobody.
    if (row < 1 || row >= grdUsers->Rows())
        return;
    sstUserSetting->setTabEnabled(1, true);
    sstUserSetting->setCurrentIndex(1);
    lblName->setText(grdUsers->TextMatrix(row, 2).trimmed());
    // The code in column 1 is used by every later load, save and removal.
    m_employeeId = grdUsers->TextMatrix(row, 1);
    LoadMenus();
}

void frmUserSettings::sstUserSetting_Click(int tab)
{
    // Back on "Users", the settings page opens again only by choosing an employee.
    if (tab == 0)
        sstUserSetting->setTabEnabled(1, false);
}

// ---- The four grids ----

FlexGrid* frmUserSettings::gridOfTab(int tab) const
{
    switch (tab) {
    case TabFile: return grdFile;
    case TabReports: return grdReports;
    case TabRevenues: return grdRevenues;
    // Any other index, including -1, falls back to the menu grid.
    default: return grdMenu;
    }
}

void frmUserSettings::LoadMenus()
{
    // Binding and formatting move the current cells; under the guard those moves do not count as
    // leaving a revenue row.
    const auto own = ownMove(m_ownMove);
    const QString id = m_employeeId.trimmed();
    // The list belongs to the previous employee's row; hiding it and forgetting m_listRow stops it
    // from applying to the new rows.
    cmbSet->hide();
    m_listRow = -1;
    // Every grid is bound even when no row comes back: rows left from the previous
    // employee would otherwise be saved as this one's.
    auto bind = [](FlexGrid* grid, const Recordset& rs, int flagCol) {
        grid->setEnabled(!rs.isEmpty());
        grid->SetDataSource(rs);
        // Flags are turned into "1"/"0" right after binding because LoadGridImage, toggleRight and
        // the save all compare against "1" exactly. A grid with fewer columns than flagCol is left
        // alone.
        for (int r = 1; r < grid->Rows(); ++r)
            if (flagCol < grid->Cols())
                grid->setTextMatrix(r, flagCol, flagText(grid->TextMatrix(r, flagCol)));
    };
    bind(grdMenu, rights::userMenus(id, rights::kMenus), kMenuFlagCol);
    grdMenu_Init();
    bind(grdFile, rights::userMenus(id, rights::kFiles), kMenuFlagCol);
    grdFile_Init();
    bind(grdReports, rights::userMenus(id, rights::kReports), kMenuFlagCol);
    grdReports_Init();
    // The revenue grid keeps its flag in column 4, one column right of the other grids' flag.
    bind(grdRevenues, rights::revenueAccess(id), kRevenueFlagCol);
    grdRevenues_Init();
    // The pictures go on only after all four grids are bound and formatted.
    LoadGridImage();
}

void frmUserSettings::grdMenu_Init()
{
    rightsui::formatGrid(grdMenu, QStringLiteral("|Code |Menu Description"), {400, 1000, 4000, 0});
}

void frmUserSettings::grdFile_Init()
{
    rightsui::formatGrid(grdFile, QStringLiteral("|<Code |Menu Description"), {400, 1000, 5000, 0});
}

void frmUserSettings::grdReports_Init()
{
    rightsui::formatGrid(grdReports, QStringLiteral("|<Code |<Menu Description"), {400, 1000, 5000, 0});
}

void frmUserSettings::grdRevenues_Init()
{
    rightsui::formatGrid(grdRevenues, QStringLiteral("|<Code |<Menu Description |<Setting"), {400, 1000, 4000, 1500, 0});
}

void frmUserSettings::setPicture(FlexGrid* grid, int row, bool ticked)
{
    // Writing empty text makes sure the column 0 item exists before the icon is put on it.
    grid->setTextMatrix(row, 0, QString());
    QTableWidgetItem* it = grid->item(row, 0);
    // Each picture is built once and then shared by every cell.
    static const QIcon check = tickPicture(true);
    static const QIcon uncheck = tickPicture(false);
    it->setIcon(ticked ? check : uncheck);
    // The picture name is stored beside the icon so the state can be read without comparing icons.
    it->setData(Qt::UserRole, ticked ? kImgCheck : kImgUncheck);
}

QString frmUserSettings::CellPicture(const FlexGrid* grid, int row)
{
    const QTableWidgetItem* it = grid->item(row, 0);
    // Empty when the cell has no item yet.
    return it ? it->data(Qt::UserRole).toString() : QString();
}

bool frmUserSettings::RightNotRead(const FlexGrid* grid, int row)
{
    const QTableWidgetItem* it = grid->item(row, 1);
    return it && it->data(kNotReadRole).toBool();
}

void frmUserSettings::markRightsNotRead(FlexGrid* grid)
{
    // The same rule as the main window's: a right that turns none of its commands on or
    // off is shown for what it is, so its tick is not read as what the user may do here.
    for (int r = 1; r < grid->Rows(); ++r) {
        // Column 1 holds the menu code, from which MenuNumber and MenuRightDecides decide whether
        // this program reads the right.
        const bool notRead = !MenuRightDecides(MenuNumber(grid->TextMatrix(r, 1)));
        for (int c = 1; c < grid->Cols(); ++c) {
            grid->setTextMatrix(r, c, grid->TextMatrix(r, c)); // makes sure the cell exists
            QTableWidgetItem* it = grid->item(r, c);
            it->setData(kNotReadRole, notRead);
            it->setToolTip(notRead ? kNotReadTip : QString());
            // Clearing ForegroundRole, rather than setting black, lets a row that was grey for an
            // earlier employee return to the normal text colour.
            if (notRead)
                it->setForeground(kNotReadColour);
            else
                it->setData(Qt::ForegroundRole, QVariant());
        }
    }
}

void frmUserSettings::LoadGridImage()
{
    const auto own = ownMove(m_ownMove);
    for (FlexGrid* grid : {grdMenu, grdFile, grdReports, grdRevenues}) {
        const int flagCol = grid == grdRevenues ? kRevenueFlagCol : kMenuFlagCol;
        // Repaints are held while every row's picture is set and are allowed again once the grid
        // is done.
        grid->setUpdatesEnabled(false);
        // The tick follows the flag column: "1" is ticked and anything else is not.
        for (int r = 1; r < grid->Rows(); ++r)
            setPicture(grid, r, grid->TextMatrix(r, flagCol) == QLatin1String("1"));
        // Revenue rows are not checked against the menu rule, so that grid never turns grey.
        if (grid != grdRevenues)
            markRightsNotRead(grid);
        if (grid->Cols() > 1)
            grid->setCol(1);
        grid->setUpdatesEnabled(true);
    }
}

void frmUserSettings::toggleRight(FlexGrid* grid)
{
    const int row = grid->Row();
    // Only a click in picture column 0 toggles; clicks elsewhere just move. For example, a row
    // holding "0" becomes "1" and gets its tick.
    if (grid->Col() != 0 || row < 1 || row >= grid->Rows())
        return;
    const bool granted = grid->TextMatrix(row, kMenuFlagCol) != QLatin1String("1");
    grid->setTextMatrix(row, kMenuFlagCol, granted ? QStringLiteral("1") : QStringLiteral("0"));
    setPicture(grid, row, granted);
}

void frmUserSettings::grdMenu_Click() { toggleRight(grdMenu); }
void frmUserSettings::grdFile_Click() { toggleRight(grdFile); }
void frmUserSettings::grdReports_Click() { toggleRight(grdReports); }

void frmUserSettings::tabMenu_Click()
{
    const int tab = tabMenu->currentIndex();
    // The box shows the tab's own choice; showing it applies nothing to the grid.
    {
        const QSignalBlocker quiet(chkSelect);
        // m_selectAll remembers the box for each tab, 0 for Menu through 3 for Revenues; qBound
        // turns -1, no current tab, into 0.
        chkSelect->setChecked(m_selectAll[size_t(qBound(0, tab, 3))]);
    }
    // Remove Access acts on the revenue row in sight only.
    cmdDelete->setEnabled(tab == TabRevenues);
    // The legend about grey rights only concerns the three menu grids.
    lblRightsLegend->setVisible(tab != TabRevenues);
}

void frmUserSettings::chkSelect_Click()
{
    const int tab = qBound(0, tabMenu->currentIndex(), 3);
    FlexGrid* grid = gridOfTab(tab);
    const bool on = chkSelect->isChecked();
    // On the revenue grid the floating list is put away first, so a choice still pending in it
    // cannot later overwrite the setting made for all rows.
    if (grid == grdRevenues) {
        cmbSet->hide();
        m_listRow = -1;
    }
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid == grdRevenues) {
            // Revenue rows get both the setting and the flag. Ticking gives "Can Access" and "1"
            // on every row, replacing any "Default" or "Immediate".
            grid->setTextMatrix(r, kRevenueSettingCol, on ? kCanAccess : kNoAccess);
            grid->setTextMatrix(r, kRevenueFlagCol, on ? QStringLiteral("1") : QStringLiteral("0"));
        } else {
            grid->setTextMatrix(r, kMenuFlagCol, on ? QStringLiteral("1") : QStringLiteral("0"));
        }
        setPicture(grid, r, on);
    }
    m_selectAll[size_t(tab)] = on;
}

// ---- Revenue settings ----

void frmUserSettings::Fill_ComboList()
{
    const QSignalBlocker quiet(cmbSet);
    cmbSet->clear();
    // With AllowSingleRevenue the list holds Default, Immediate, Can Access and No Access at
    // indexes 0 to 3; without it only Can Access at 0 and No Access at 1.
    if (G.AllowSingleRevenue)
        cmbSet->addItems({kDefault, kImmediate, kCanAccess, kNoAccess});
    else
        cmbSet->addItems({kCanAccess, kNoAccess});
}

void frmUserSettings::moveRevenueCell(int row, int col)
{
    // Under ownMove the move does not call grdRevenues_LeaveCell for the row that was left.
    const auto own = ownMove(m_ownMove);
    grdRevenues->setRow(row);
    grdRevenues->setCol(col);
}

void frmUserSettings::placeList()
{
    const int row = grdRevenues->Row();
    QTableWidgetItem* cell = grdRevenues->item(row, kRevenueSettingCol);
    // A Setting cell that was never written has no item; writing empty text creates one so its
    // rectangle can be measured.
    if (!cell) {
        grdRevenues->setTextMatrix(row, kRevenueSettingCol, QString());
        cell = grdRevenues->item(row, kRevenueSettingCol);
    }
    grdRevenues->scrollToItem(cell);
    const QRect r = grdRevenues->visualItemRect(cell);
    // The height is at least the list's own preferred height, so a short row still shows the whole
    // list box.
    cmbSet->setGeometry(r.x(), r.y(), r.width(), qMax(r.height(), cmbSet->sizeHint().height()));
    {
        const QSignalBlocker quiet(cmbSet);
        // findText gives -1 for a text the list does not hold, such as "Default" when only two
        // settings are offered; the list then shows no choice.
        cmbSet->setCurrentIndex(cmbSet->findText(grdRevenues->TextMatrix(row, kRevenueSettingCol)));
    }
    // Remembers the row the list stands for, which grdRevenues_LeaveCell checks.
    m_listRow = row;
    cmbSet->show();
    cmbSet->raise();
    cmbSet->setFocus();
}

void frmUserSettings::grdRevenues_Click()
{
    // Marks that the user has worked on the revenue grid; cmbSet_Click ignores choices made before
    // this.
    m_revenueTouched = true;
    Fill_ComboList();
    // With only the header row there is no row to put the list on.
    if (grdRevenues->Rows() <= 1)
        return;
    // A current row of 0 or -1 is taken as the first data row.
    const int row = grdRevenues->Row() < 1 ? 1 : grdRevenues->Row();
    // The list always sits over the row's Setting, whichever cell was clicked.
    moveRevenueCell(row, kRevenueSettingCol);
    placeList();
}

void frmUserSettings::grdRevenues_LeaveCell(int row)
{
    // The list speaks for the row it was placed on only.
    if (row != m_listRow || row < 1 || row >= grdRevenues->Rows())
        return;
    const QString text = cmbSet->currentText();
    // Only "No Access" and "Can Access" change the flag, to "0" and "1" respectively.
    if (text == kNoAccess) {
        grdRevenues->setTextMatrix(row, kRevenueSettingCol, kNoAccess);
        grdRevenues->setTextMatrix(row, kRevenueFlagCol, QStringLiteral("0"));
    } else if (text == kCanAccess) {
        grdRevenues->setTextMatrix(row, kRevenueSettingCol, kCanAccess);
        grdRevenues->setTextMatrix(row, kRevenueFlagCol, QStringLiteral("1"));
    }
    // "Default" and "Immediate" keep the row's flag; the tick shows the flag the save
    // stores, whatever was chosen.
    setPicture(grdRevenues, row, grdRevenues->TextMatrix(row, kRevenueFlagCol) == QLatin1String("1"));
}

void frmUserSettings::cmbSet_Click(int index)
{
    if (!m_revenueTouched)
        return;
    const int row = grdRevenues->Row();
    // With four settings, choosing Can Access (2) or No Access (3) hides the list; with two, the
    // index never goes above 1, so only a choice on the last row hides it.
    if (index > 1 || row == grdRevenues->Rows() - 1)
        cmbSet->hide();
    grdRevenues_LeaveCell(row);
}

void frmUserSettings::cmbSet_KeyPress(int& keyAscii)
{
    if (keyAscii != keys::Enter) {
        keyAscii = UpperCaseKeyNoQuote(keyAscii);
        return;
    }
    keyAscii = 0;
    const int row = grdRevenues->Row();
    if (row < 1 || row >= grdRevenues->Rows())
        return;
    // Nothing chosen (a setting the list does not offer): the row keeps its own.
    if (cmbSet->currentIndex() >= 0) {
        const QString text = cmbSet->currentText();
        grdRevenues->setTextMatrix(row, kRevenueSettingCol, text);
        // Default and Immediate may each be held by one row only. Choosing Default on row 3 while
        // row 5 already holds it shows the notice and sets row 3 to Can Access.
        if (G.AllowSingleRevenue && (text == kDefault || text == kImmediate)) {
            for (int r = 1; r < grdRevenues->Rows(); ++r) {
                if (r == row || grdRevenues->TextMatrix(r, kRevenueSettingCol) != text)
                    continue;
                MsgBox(QStringLiteral("This setting should not have duplicate."), vbInformation, QStringLiteral("Notication"));
                cmbSet->setFocus();
                {
                    const QSignalBlocker quiet(cmbSet);
                    cmbSet->setCurrentIndex(cmbSet->findText(kCanAccess));
                }
                grdRevenues->setTextMatrix(row, kRevenueSettingCol, kCanAccess);
                // The row now reads "Can Access": it is saved as such, flag and tick included.
                grdRevenues_LeaveCell(row);
                return;
            }
        }
        grdRevenues_LeaveCell(row);
    }
    // On the last row the list is put away; otherwise Enter moves it down one row, so repeated
    // Enter walks through the settings row by row.
    if (row == grdRevenues->Rows() - 1) {
        cmbSet->hide();
        return;
    }
    moveRevenueCell(row + 1, kRevenueSettingCol);
    placeList();
}

// ---- Save, remove, close ----

void frmUserSettings::cmdSave_Click()
{
    // Nothing is saved until an employee has been chosen.
    if (m_employeeId.trimmed().isEmpty())
        return;
    QList<rights::MenuRight> menus;
    // The rows of the menu, file and report grids all go into one list, each as its code with a
    // granted flag.
    for (FlexGrid* grid : {grdMenu, grdFile, grdReports})
        for (int r = 1; r < grid->Rows(); ++r)
            menus.append({grid->TextMatrix(r, 1), grid->TextMatrix(r, kMenuFlagCol) == QLatin1String("1")});
    QList<rights::RevenueRight> revenues;
    // Each revenue row is saved as its code, its name, its setting and its flag.
    for (int r = 1; r < grdRevenues->Rows(); ++r)
        revenues.append({grdRevenues->TextMatrix(r, 1), grdRevenues->TextMatrix(r, 2),
                         grdRevenues->TextMatrix(r, kRevenueSettingCol),
                         grdRevenues->TextMatrix(r, kRevenueFlagCol) == QLatin1String("1")});
    if (!ui::saveUnderHourglass(
            [&] { rights::saveRights(m_employeeId, lblName->text(), menus, revenues, platform::loggedInEmployee()); }))
        return;
    // Saved: the window closes after the box and takes nothing before it.
    ui::closeInput(this);
    MsgBox(QStringLiteral("Settings were successfully saved."), vbOKOnly);
    // Emitted once the box has been answered, before the window unloads.
    Q_EMIT RightsSaved();
    Unload();
}

void frmUserSettings::cmdDelete_Click()
{
    // Acts only from the revenue tab with an employee chosen, which matches the button's enabled
    // state set in tabMenu_Click.
    if (tabMenu->currentIndex() != TabRevenues || m_employeeId.trimmed().isEmpty())
        return;
    const int row = grdRevenues->Row();
    if (row < 1 || row >= grdRevenues->Rows())
        return;
    const QString code = grdRevenues->TextMatrix(row, 1);
    const QString name = grdRevenues->TextMatrix(row, 2).trimmed();
    const QString question = QStringLiteral("Remove the access of %1 to the revenue %2 %3?")
                                 .arg(lblName->text().trimmed(), code, name);
    // vbDefaultButton2 makes No the default, so Enter alone never removes access.
    if (MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Remove Access")) != vbYes)
        return;
    // The removal is written at once, not at Save. LoadMenus then reloads all four grids, which
    // drops any unsaved edits on them.
    rights::removeRevenueAccess(m_employeeId, code, name, platform::loggedInEmployee());
    LoadMenus();
}

void frmUserSettings::cmdClose_Click() { Unload(); }

bool frmUserSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtSearch) {
            if (key->key() == Qt::Key_Down) {
                // Down moves the caret into the employee list and is consumed so the box does not
                // also handle it.
                ui::deliver(this, &frmUserSettings::txtSearch_KeyDown, Qt::Key_Down);
                return true;
            }
            const QString typed = key->text();
            // Only a single printable character goes through txtSearch_KeyPress. An "a" comes back
            // as "A" and is inserted here in place of the key; a character that comes back
            // unchanged falls through to the box as usual.
            if (typed.size() == 1 && typed.at(0).isPrint()) {
                int keyAscii = typed.at(0).unicode();
                ui::deliver(this, &frmUserSettings::txtSearch_KeyPress, keyAscii);
                if (keyAscii != typed.at(0).unicode()) {
                    // A key returned as 0 is swallowed and nothing is inserted.
                    if (keyAscii != 0)
                        txtSearch->insert(QString(QChar(char16_t(keyAscii))));
                    return true;
                }
            }
        } else if (watched == cmbSet && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            int keyAscii = keys::Enter;
            // Return and keypad Enter on the list both reach cmbSet_KeyPress as one Enter code and
            // are consumed.
            ui::deliver(this, &frmUserSettings::cmbSet_KeyPress, keyAscii);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
