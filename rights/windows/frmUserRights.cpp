/*
 * Lists the logged-in user's departments in a grid and stores the selected one as the default.
 * Form_Load fills the grid from userDepartments and sets the widths of columns 0 and 2. Set as
 * Default passes the text in column 2 of the selected row to setDefaultDepartment; a DbError from
 * that save is not caught here and goes to the caller. The Select button has a handler but does
 * nothing.
 */
#include "rights/windows/frmUserRights.h"

#include "data/Messages.h"
#include "rights/RightsAdministration.h"
#include "rights/windows/GridFormat.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmUserRights::frmUserRights(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("Department Access"));

    grdUserRights = new FlexGrid(this);
    grdUserRights->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdSetDefault = new QPushButton(QStringLiteral("S&et as &Default"), this);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSetDefault);
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdUserRights, 1);
    layout->addLayout(buttons);
    // The window size is given in twips and converted for this widget's screen.
    resize(ui::twips(7200, this), ui::twips(3600, this));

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
    // Holds the wait cursor while the query runs and the grid is filled.
    ui::WaitCursor wait;
    grdUserRights->SetDataSource(rights::userDepartments(rightsui::loggedInEmployee()));
    grdUserRights->setColWidth(0, 300);
    grdUserRights->setColWidth(2, 2000);
}

void frmUserRights::cmdSetDefault_Click()
{
    const int row = grdUserRights->Row();
    // Header rows and positions past the end are ignored. With one fixed row, Row() 0 does
    // nothing.
    if (row < grdUserRights->FixedRows() || row >= grdUserRights->Rows())
        return;
    rights::setDefaultDepartment(rightsui::loggedInEmployee(), grdUserRights->TextMatrix(row, 2));
    MsgBox(QStringLiteral("Done."), vbOKOnly);
}

void frmUserRights::cmdSelect_Click() {}

void frmUserRights::cmdClose_Click() { Unload(); }
