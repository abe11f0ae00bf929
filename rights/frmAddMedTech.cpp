/*
 * Shows the staff list from rights::departmentStaff in a grid and narrows it by the search box.
 * Form_Load formats the grid and lists with the box as it stands; the "..." button, or Enter in
 * the box, lists again but refuses an empty box. An event filter on the box turns Return and Enter
 * into the key-press handler and swallows them. The entry boxes and Add and Cancel sit in a frame
 * below the grid.
 */
#include "rights/frmAddMedTech.h"

#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "rights/rules/RightsAdministration.h"
#include "rights/GridFormat.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAddMedTech::frmAddMedTech(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAddMedTech"));
    setWindowTitle(QStringLiteral("+ Add Staff +"));

    txtSearch = new QLineEdit(this);
    // Lets eventFilter catch Return and Enter in the search box.
    txtSearch->installEventFilter(this);
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setFixedWidth(32);
    grdUsers = new FlexGrid(this);
    grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);

    Frame1 = new QGroupBox(this);
    txtUserID = new QLineEdit(Frame1);
    txtLastName = new QLineEdit(Frame1);
    txtFirstName = new QLineEdit(Frame1);
    txtMiddleName = new QLineEdit(Frame1);
    txtPosition = new QLineEdit(Frame1);
    cmdAdd = new QPushButton(QStringLiteral("Add"), Frame1);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), Frame1);
    setCancelButton(cmdCancel);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), txtUserID);
    form->addRow(QStringLiteral("Last Name"), txtLastName);
    form->addRow(QStringLiteral("First Name"), txtFirstName);
    form->addRow(QStringLiteral("Middle Name"), txtMiddleName);
    form->addRow(QStringLiteral("Position"), txtPosition);
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addStretch();
    frameButtons->addWidget(cmdAdd);
    frameButtons->addWidget(cmdCancel);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addLayout(form);
    frame->addLayout(frameButtons);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search:"), this));
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grdUsers, 1);
    layout->addWidget(Frame1);
    resize(ui::twips(7600, this), ui::twips(6400, this));

    ui::tabOrder({txtSearch, cmdSearch, grdUsers, txtUserID, txtLastName, txtFirstName, txtMiddleName, txtPosition,
                  cmdAdd, cmdCancel});
    wireEvents();
}

void frmAddMedTech::wireEvents()
{
    ui::on(cmdSearch, &QPushButton::clicked, this, &frmAddMedTech::cmdSearch_Click);
}

void frmAddMedTech::Form_Load()
{
    Grid_Init();
    LoadEmployees();
}

void frmAddMedTech::Grid_Init()
{
    // The header string begins with "|", so the narrow first column has no header; "Code" and
    // "Employee Name" are centred, and the fourth column gets width 0.
    rightsui::formatGrid(grdUsers, QStringLiteral("|Code |Employee Name"), {500, 1500, 5000, 0});
}

void frmAddMedTech::LoadEmployees()
{
    const Recordset rs = rights::departmentStaff(txtSearch->text());
    // An empty result leaves the grid disabled.
    grdUsers->setEnabled(!rs.isEmpty());
    grdUsers->SetDataSource(rs);
    // Formatted again after binding, so the headers and widths are the ones the grid ends with.
    Grid_Init();
}

void frmAddMedTech::cmdSearch_Click()
{
    // An empty box would list everybody again, which the window already showed.
    if (txtSearch->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please don't leave the search box empty."), vbOKOnly, QStringLiteral("Message"));
        return;
    }
    LoadEmployees();
}

void frmAddMedTech::txtSearch_KeyPress(int& keyAscii)
{
    if (keyAscii != keys::Enter)
        return;
    // Zeroing the key marks it handled.
    keyAscii = 0;
    cmdSearch_Click();
}

bool frmAddMedTech::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int keyAscii = keys::Enter;
            ui::deliver(this, &frmAddMedTech::txtSearch_KeyPress, keyAscii);
            // Swallowing the key keeps it from reaching the box after the search has run.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
