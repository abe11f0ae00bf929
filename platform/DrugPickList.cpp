// Holds clsListDrugs and clsListGeneric, the drug and supply pick lists, on their shared
// base DrugPickList.
#include "platform/DrugPickList.h"

#include "data/Connection.h"
#include "data/Formats.h"
#include "data/Recordset.h"
#include "platform/rules/ComponentConnection.h"
#include "platform/frmDrugList.h"

#include <QLineEdit>
#include <QPointer>

bool DrugPickList::InitConnection(const QString& connectionString)
{
    m_connected = ConnectionIsOpen(ConnectionNamed(connectionString));
    return m_connected;
}

::Connection* DrugPickList::connection() const
{
    return m_connected && HasCurrentConnection() ? &CurrentConnection() : nullptr;
}

QString DrugPickList::ShowList(QLineEdit* control, bool flag, QString& location)
{
    QString text = control ? control->text() : QString();
    const QString code = ShowList(text, flag, location);
    if (control && !code.isEmpty())
        control->setText(code);
    return code;
}

QString DrugPickList::ShowList(QString& text, bool flag, QString& location)
{
    Q_UNUSED(flag);
    ::Connection& c = CurrentConnection();
    const QString loc = location.trimmed();
    const QString order = byGeneric() ? QStringLiteral("m.GenericName, m.ItemName") : QStringLiteral("m.ItemName");
    const Recordset rs = c.Open(
        QStringLiteral("SELECT m.ItemID, m.ItemName, m.GenericName, m.Unit, SUM(COALESCE(i.OnHand, 0)) AS OnHand, "
                       "MAX(COALESCE(p.SellingPriceIn, 0)) AS SellingPriceIn "
                       "FROM Inventory..tbInvMaster m "
                       "INNER JOIN Inventory..tbInvent i ON i.ItemID = m.ItemID "
                       "LEFT JOIN Inventory..tbInvPrice p ON p.ItemID = m.ItemID "
                       "WHERE (? = '' OR i.LocationID = ?) "
                       "GROUP BY m.ItemID, m.ItemName, m.GenericName, m.Unit "
                       "ORDER BY %1, m.ItemID")
            .arg(order),
        {loc, loc});
    std::vector<SearchListForm::Row> rows;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString brand = rs.text(r, QStringLiteral("ItemName"));
        const QString generic = rs.text(r, QStringLiteral("GenericName"));
        const QString onHand = data::formatNumber(rs.number(r, QStringLiteral("OnHand")), data::fmt::GroupedQuantity);
        const QString price = data::formatMoney(rs.money(r, QStringLiteral("SellingPriceIn")), data::fmt::Grouped);
        QStringList columns = byGeneric() ? QStringList{generic, brand} : QStringList{brand, generic};
        columns << rs.text(r, QStringLiteral("Unit")) << onHand << price;
        // Either name finds the item, whichever the list is ordered by.
        rows.push_back({rs.text(r, QStringLiteral("ItemID")), columns, columns[0] + QLatin1Char(' ') + columns[1]});
    }
    const QStringList headers = byGeneric()
        ? QStringList{QStringLiteral("Code"), QStringLiteral("Generic Name"), QStringLiteral("Item"), QStringLiteral("Unit"),
                      QStringLiteral("On Hand"), QStringLiteral("Price")}
        : QStringList{QStringLiteral("Code"), QStringLiteral("Item"), QStringLiteral("Generic Name"), QStringLiteral("Unit"),
                      QStringLiteral("On Hand"), QStringLiteral("Price")};
    // A number typed (0 included) is no name to narrow the list by.
    bool numeric = false;
    text.trimmed().toDouble(&numeric);
    const QString narrow = numeric ? QString() : text.trimmed();

    auto window = Forms::open<frmDrugList>([&](frmDrugList& w) {
        w.setRightAligned({4, 5});
        const QString title = !ListTitle.isEmpty() ? ListTitle
            : loc.isEmpty()                     ? QStringLiteral("Drugs and Supplies")
                                                : QStringLiteral("Drugs and Supplies - %1").arg(loc);
        w.setUp(title,
                headers, std::move(rows), narrow, QStringLiteral("item"));
    });
    window->Show(true);
    // The window is destroyed only once control is back in the event loop.
    const QString picked = window ? window->chosenCode() : QString();
    if (!picked.isEmpty())
        text = picked;
    return picked;
}
