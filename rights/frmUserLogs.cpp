/*
 * A search window for audit lines. A user ID and two dates go to rights::userLogList, and LoadLogs
 * binds the recordset it returns to a FlexGrid. Form_Load puts both dates on today and loads at
 * once, and both the "..." button and Print Logs call LoadLogs again with whatever is on the
 * window at that moment. The grid is cleared and reshaped before each bind and disabled when
 * nothing comes back. Close is also the cancel button, so Esc closes the window as well.
 */
#include "rights/frmUserLogs.h"

#include "rights/rules/RightsAdministration.h"
#include "data/Formats.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmUserLogs::frmUserLogs(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmUserLogs"));
    setWindowTitle(QStringLiteral("User Logs"));

    fraSearch = new QGroupBox(this);
    txtUserID = new QLineEdit(fraSearch);
    dptStart = new QDateEdit(fraSearch);
    dptEnd = new QDateEdit(fraSearch);
    for (QDateEdit* d : {dptStart, dptEnd}) {
        d->setDisplayFormat(data::qtDateFormat(data::fmt::ShownDate));
        d->setCalendarPopup(true);
    }
    cboTraceType = new QComboBox(fraSearch);
    cmdSearch = new QPushButton(QStringLiteral("..."), fraSearch);
    // A narrow fixed-width button that sits to the right of the user ID box.
    cmdSearch->setFixedWidth(ui::twips(450, this));
    cmdTrace = new QPushButton(QStringLiteral("Proceed trace logs"), fraSearch);

    fraUser = new QGroupBox(QStringLiteral("User Information"), this);
    txtUserCode = new QLineEdit(fraUser);
    txtUserCode->setReadOnly(true);
    txtEmployeeName = new QLineEdit(fraUser);
    txtEmployeeName->setReadOnly(true);

    fraDetails = new QGroupBox(QStringLiteral("Details"), this);
    MSHFlexGrid1 = new FlexGrid(fraDetails);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print Logs"), this);

    auto* search = new QGridLayout(fraSearch);
    search->addWidget(new QLabel(QStringLiteral("Search UserID"), fraSearch), 0, 0);
    search->addWidget(txtUserID, 0, 1);
    search->addWidget(cmdSearch, 0, 2);
    search->addWidget(new QLabel(QStringLiteral("Date Range"), fraSearch), 1, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(dptStart);
    dates->addWidget(new QLabel(QStringLiteral("to"), fraSearch));
    dates->addWidget(dptEnd);
    // The date row spans the two right-hand columns, the same width as the user box and the search
    // button above it.
    search->addLayout(dates, 1, 1, 1, 2);
    search->addWidget(new QLabel(QStringLiteral("Trace Type"), fraSearch), 2, 0);
    search->addWidget(cboTraceType, 2, 1, 1, 2);
    // The trace button spans the same two columns under the trace type list.
    search->addWidget(cmdTrace, 3, 1, 1, 2);
    auto* user = new QFormLayout(fraUser);
    user->addRow(QStringLiteral("User ID"), txtUserCode);
    user->addRow(QStringLiteral("Employee Name"), txtEmployeeName);
    auto* top = new QHBoxLayout;
    // The search and user frames share the top row in equal halves.
    top->addWidget(fraSearch, 1);
    top->addWidget(fraUser, 1);
    auto* details = new QVBoxLayout(fraDetails);
    details->addWidget(MSHFlexGrid1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The details frame takes all extra height when the window is resized.
    layout->addWidget(fraDetails, 1);
    layout->addLayout(buttons);
    resize(ui::twips(13000, this), ui::twips(8000, this));

    // Registered as the cancel button, so Esc acts as a click on Close.
    setCancelButton(cmdClose);
    ui::tabOrder({txtUserID, cmdSearch, dptStart, dptEnd, cboTraceType, cmdTrace, MSHFlexGrid1, cmdPrint, cmdClose});
    wireEvents();
}

void frmUserLogs::wireEvents()
{
    ui::on(cmdSearch, &QPushButton::clicked, this, &frmUserLogs::cmdSearch_Click);
    ui::on(cmdTrace, &QPushButton::clicked, this, &frmUserLogs::cmdTrace_Click);
    ui::on(cboTraceType, &QComboBox::activated, this, &frmUserLogs::cboTraceType_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmUserLogs::cmdClose_Click);
    ui::on(cmdPrint, &QPushButton::clicked, this, &frmUserLogs::cmdPrint_Click);
}

void frmUserLogs::Form_Load()
{
    dptStart->setDate(QDate::currentDate());
    dptEnd->setDate(QDate::currentDate());
    LoadLogs();
}

void frmUserLogs::LoadLogs()
{
    FlexGrid* g = MSHFlexGrid1;
    // Clears the old contents and sets a starting shape of 2 rows and 14 columns before the bind.
    g->Clear();
    g->setRows(2);
    g->setCols(14);
    // The user ID is trimmed, so blanks typed around it do not change the search.
    const Recordset rs = rights::userLogList(dptStart->date(), dptEnd->date(), txtUserID->text().trimmed());
    g->SetDataSource(rs);
    // The line's number hidden; its day, time and remark wide enough to read; the name.
    const int widths[] = {0, 1200, 1300, 4500, 2500};
    // The Cols check stops at the grid's last column. With 6 columns, for example, only columns 4
    // and 5 are sized.
    for (int i = 0; i < 5 && 4 + i < g->Cols(); ++i)
        g->setColWidth(4 + i, widths[i]);
    // An empty result leaves the grid disabled, so it cannot be focused or clicked.
    g->setEnabled(!rs.isEmpty());
}

void frmUserLogs::cmdSearch_Click() { LoadLogs(); }

void frmUserLogs::cmdTrace_Click() {}

void frmUserLogs::cboTraceType_Click() {}

void frmUserLogs::cmdClose_Click() { Unload(); }

// Print Logs runs the same load as the search button.
void frmUserLogs::cmdPrint_Click() { LoadLogs(); }
