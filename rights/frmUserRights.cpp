/*
 * A small window that lists the logged-in employee's departments from rights::userDepartments and
 * stores the selected row's department as that employee's default. The grid and buttons come from
 * the shared rightsui::layOutRevenueList. Form_Load binds the data under a wait cursor, and
 * cmdSetDefault_Click reads the department from column 2 of the current row.
 */
#include "rights/frmUserRights.h"

#include "data/Messages.h"
#include "platform/clsCurrentUser.h"
#include "rights/rules/RightsAdministration.h"
#include "rights/GridFormat.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"
#include "ui/SavedInput.h"

#include <QPushButton>

frmUserRights::frmUserRights(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("Department Access"));

    const rightsui::RevenueListControls controls = rightsui::layOutRevenueList(this, 7200, 3600);
    grdUserRights = controls.grid;
    cmdSetDefault = controls.cmdSetDefault;
    cmdSelect = controls.cmdSelect;
    cmdClose = controls.cmdClose;

    ui::tabOrder({grdUserRights, cmdSetDefault, cmdSelect, cmdClose});
    wireEvents();
}

void frmUserRights::wireEvents()
{
    ui::on(cmdSetDefault, &QPushButton::clicked, this, &frmUserRights::cmdSetDefault_Click);
    ui::on(cmdSelect, &QPushButton::clicked, this, &frmUserRights::cmdSelect_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmUserRights::cmdClose_Click);
}

void frmUserRights::Form_Load()
{
    ui::WaitCursor wait;
    // The list is always the departments of whoever is logged in, read through
    // platform::loggedInEmployee.
    grdUserRights->SetDataSource(rights::userDepartments(platform::loggedInEmployee()));
    grdUserRights->setColWidth(0, 300);
    grdUserRights->setColWidth(2, 2000);
}

void frmUserRights::cmdSetDefault_Click()
{
    const int row = grdUserRights->Row();
    // A row inside the fixed header rows, or one past the last row, means no department is
    // selected, so nothing is saved.
    if (row < grdUserRights->FixedRows() || row >= grdUserRights->Rows())
        return;
    // A false result means the save did not go through, and no "Done." box appears.
    if (!ui::saveUnderHourglass(
            [&] { rights::setDefaultDepartment(platform::loggedInEmployee(), grdUserRights->TextMatrix(row, 2)); }))
        return;
    // Set: the window stays for another choice once the box is answered.
    const ui::InputClosed closed(this);
    MsgBox(QStringLiteral("Done."), vbOKOnly);
}

void frmUserRights::cmdSelect_Click() {}

void frmUserRights::cmdClose_Click() { Unload(); }
