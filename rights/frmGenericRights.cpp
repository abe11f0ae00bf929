/*
 * Lists the revenues the logged-in employee may work for, code and name, in a headerless grid and
 * lets the user pick one. Select, a double click or Enter on the grid all go to SelectRevenue,
 * which copies the current row into G's current revenue code and name, emits RevenueSelected and
 * unloads the window. Close unloads without emitting. Enter reaches the key-press handler through
 * an event filter on the grid.
 */
#include "rights/frmGenericRights.h"

#include "data/Globals.h"
#include "data/KeyCodes.h"
#include "platform/clsCurrentUser.h"
#include "rights/rules/RightsAdministration.h"
#include "rights/GridFormat.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"

#include <QKeyEvent>
#include <QPushButton>

frmGenericRights::frmGenericRights(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmGenericRights"));
    setWindowTitle(QStringLiteral("Users Revenue Codes"));

    const rightsui::RevenueListControls controls = rightsui::layOutRevenueList(this, 4800, 4200);
    grdUserRights = controls.grid;
    cmdSetDefault = controls.cmdSetDefault;
    cmdSelect = controls.cmdSelect;
    cmdClose = controls.cmdClose;
    // No fixed rows or columns: row 0 is the first revenue, which SelectRevenue reads.
    grdUserRights->setFixedRows(0);
    grdUserRights->setFixedCols(0);
    grdUserRights->installEventFilter(this);

    ui::tabOrder({grdUserRights, cmdSelect, cmdSetDefault, cmdClose});
    wireEvents();
}

void frmGenericRights::wireEvents()
{
    ui::on(cmdSelect, &QPushButton::clicked, this, &frmGenericRights::cmdSelect_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmGenericRights::cmdClose_Click);
    ui::on(grdUserRights, &FlexGrid::DblClick, this, &frmGenericRights::grdUserRights_DblClick);
}

void frmGenericRights::Form_Load()
{
    ui::WaitCursor wait;
    const QList<rights::RevenueChoice> revenues = rights::accessibleRevenues(platform::loggedInEmployee());
    // The widths are set while the grid has a row to measure them on.
    grdUserRights->setRows(1);
    grdUserRights->setCols(2);
    grdUserRights->setColWidth(0, 1000);
    grdUserRights->setColWidth(1, 3000);
    // Cleared to 0 first so the list starts empty before sized to the revenues.
    grdUserRights->setRows(0);
    grdUserRights->setRows(int(revenues.size()));
    for (int r = 0; r < revenues.size(); ++r) {
        grdUserRights->setTextMatrix(r, 0, revenues[r].code);
        grdUserRights->setTextMatrix(r, 1, revenues[r].name);
    }
    // The first revenue starts as the current row; an empty list has none to select.
    if (!revenues.isEmpty())
        grdUserRights->setRow(0);
}

void frmGenericRights::SelectRevenue()
{
    const int row = grdUserRights->Row();
    // With no revenue to choose the current one stays: an empty revenue would leave the
    // user working for nothing.
    const bool changed = grdUserRights->Rows() > 0 && row >= 0 && row < grdUserRights->Rows();
    if (changed) {
        G.CurrentRevenueCode = grdUserRights->TextMatrix(row, 0);
        G.CurrentRevenueName = grdUserRights->TextMatrix(row, 1);
    }
    // Emitted before Unload, so the opener learns the outcome even for an empty list.
    Q_EMIT RevenueSelected(changed);
    Unload();
}

void frmGenericRights::cmdSelect_Click() { SelectRevenue(); }

// Closes without emitting RevenueSelected, so the current revenue stays unchanged.
void frmGenericRights::cmdClose_Click() { Unload(); }

void frmGenericRights::grdUserRights_DblClick() { SelectRevenue(); }

void frmGenericRights::grdUserRights_KeyPress(int& keyAscii)
{
    if (keyAscii != keys::Enter)
        return;
    keyAscii = 0;
    SelectRevenue();
}

bool frmGenericRights::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdUserRights && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int keyAscii = keys::Enter;
            ui::deliver(this, &frmGenericRights::grdUserRights_KeyPress, keyAscii);
            // Swallowing the key keeps the grid from handling it after the window is unloaded.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
