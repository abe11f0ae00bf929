#include "pricing/frmSearchRevenue.h"

#include "data/Connection.h"
#include "data/Globals.h"
#include "platform/clsCurrentUser.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The typed text as the start of a LIKE pattern: its wildcards ("%", "_", "[") and the
// escape character itself match only themselves.
QString likePrefix(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        if (ch == u'\\' || ch == u'%' || ch == u'_' || ch == u'[')
            out += u'\\';
        out += ch;
    }
    return out + u'%';
}

} // namespace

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
    runSearch(txtSearchStr->text());
    formatList(500, 1200, 4400);
}

void frmSearchRevenue::runSearch(const QString& text)
{
    const QString employee = G.CurrentUser ? G.CurrentUser->employeecode : QString();
    bindList(CurrentConnection().Open(
        QStringLiteral("SELECT DISTINCT RevenueID, RevenueName FROM Clinical_Area..tbGenericAccess "
                       "WHERE UserID = ? AND Status = 1 AND (RevenueName LIKE ? ESCAPE '\\' OR RevenueID = ?) "
                       "ORDER BY RevenueID"),
        {employee, likePrefix(text), text}));
}

void frmSearchRevenue::selectRow(int row)
{
    if (m_target)
        m_target->takeRevenue(grdDispWindow->TextMatrix(row, 1), grdDispWindow->TextMatrix(row, 2));
}

void frmSearchRevenue::Pick(RevenueSearchTarget& target)
{
    auto window = Forms::open<frmSearchRevenue>([&](frmSearchRevenue& w) { w.setTarget(&target); });
    window->Show(true);
}
