/*
 * Runs the revenue search over a RevenueSearchTarget. Pick opens a new window bound to the target
 * and shows it modally. Form_Load seeds the search box from the target's current code and lists
 * the matching revenues the logged-in employee may access. Select passes the row's code and name
 * back to the target. Without a target the box starts empty and Select does nothing.
 */
#include "pricing/frmSearchRevenue.h"

#include "data/Globals.h"
#include "platform/clsCurrentUser.h"
#include "pricing/rules/modPricingLookups.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>

frmSearchRevenue::frmSearchRevenue(QWidget* parent) : SearchDialogBase(parent)
{
    setObjectName(QStringLiteral("frmSearchRevenue"));
    setWindowTitle(QStringLiteral("Search Revenue"));
    Label1 = new QLabel(QStringLiteral("Revenue Centers"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblTitle->setText(QStringLiteral("Revenue Centers"));
    lblTitle->setBuddy(Label1);
    Label1->setVisible(false);
    lblHospital->setText(QStringLiteral("# Revenue #"));
}

void frmSearchRevenue::Form_Load()
{
    {
        // The first search text is the program's, not typed.
        const QSignalBlocker block(txtSearchStr);
        txtSearchStr->setText(m_target ? m_target->revenueIdText() : QString());
    }
    // Called directly because the text change above was blocked, so the first list matches the
    // target's code.
    runSearch(txtSearchStr->text());
    formatList(500, 1200, 4400);
}

void frmSearchRevenue::runSearch(const QString& text)
{
    const QString employee = platform::loggedInEmployee();
    bindList(pricing::userRevenues(employee, text));
}

void frmSearchRevenue::selectRow(int row)
{
    // Columns 1 and 2 of the row go to the target as the code and the name.
    if (m_target)
        m_target->takeRevenue(grdDispWindow->TextMatrix(row, 1), grdDispWindow->TextMatrix(row, 2));
}

void frmSearchRevenue::Pick(RevenueSearchTarget& target)
{
    auto window = Forms::open<frmSearchRevenue>([&](frmSearchRevenue& w) { w.setTarget(&target); });
    window->Show(true);
}
