#include "ui/CheckList.h"

#include <QFontDatabase>

#include <algorithm>
#include <numeric>

namespace ui {

CheckList::CheckList(QWidget* parent) : QListWidget(parent)
{
    // The items are fixed-position texts: they line up only in a fixed-pitch font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setUniformItemSizes(true);
    setSortingEnabled(true);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_fromCode)
            Q_EMIT ItemCheck(row(item));
    });
}

QListWidgetItem* CheckList::makeItem(const QString& text, const QVariant& data) const
{
    auto* item = new QListWidgetItem(text);
    if (data.isValid())
        item->setData(Qt::UserRole, data);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

QString CheckList::List(int index) const
{
    const QListWidgetItem* i = item(index);
    return i ? i->text() : QString();
}

bool CheckList::Selected(int index) const
{
    const QListWidgetItem* i = item(index);
    return i && i->checkState() == Qt::Checked;
}

void CheckList::setSelected(int index, bool ticked)
{
    if (QListWidgetItem* i = item(index)) {
        m_fromCode = true;
        i->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        m_fromCode = false;
    }
}

QVariant CheckList::ItemData(int index) const
{
    const QListWidgetItem* i = item(index);
    return i ? i->data(Qt::UserRole) : QVariant();
}

void CheckList::AddItem(const QString& text, const QVariant& data)
{
    m_fromCode = true;
    addItem(makeItem(text, data));
    m_fromCode = false;
}

void CheckList::setItems(const QStringList& items, const QVariantList& data)
{
    m_fromCode = true;
    setUpdatesEnabled(false);
    setSortingEnabled(false);
    clear();
    // Put in the order the list sorts in (its texts compared as they are), so that the
    // list has nothing left to sort.
    QVector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return items[a] < items[b]; });
    for (const int i : std::as_const(order))
        addItem(makeItem(items[i], i < data.size() ? data[i] : QVariant()));
    setSortingEnabled(true);
    setUpdatesEnabled(true);
    m_fromCode = false;
}

void CheckList::RemoveItem(int index) { delete takeItem(index); }

int CheckList::indexOf(const QString& text) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == text)
            return i;
    return -1;
}

void CheckList::untick(const QString& text)
{
    const int i = indexOf(text);
    if (i >= 0)
        setSelected(i, false);
}

QStringList CheckList::ticked() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            out << item(i)->text();
    return out;
}

} // namespace ui
