#include "ui/CheckList.h"

#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QSignalBlocker>

#include <algorithm>
#include <numeric>

namespace ui {

namespace {
constexpr Qt::ItemFlags kItemFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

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
    item->setFlags(kItemFlags);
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
    // Put in the order the list sorts in (its texts compared as they are), so that the
    // list has nothing left to sort.
    QVector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return items[a] < items[b]; });
    const int n = int(order.size());
    // A list filled again from an unchanged catalogue (every reset of a request window)
    // keeps its items and only loses its ticks; otherwise its items are made in one
    // insertion rather than one per item.
    bool same = count() == n;
    for (int i = 0; same && i < n; ++i)
        same = item(i)->text() == items[order[i]];
    if (same) {
        selectionModel()->clear();
        scrollToTop();
    } else {
        clear();
        QStringList sorted;
        sorted.reserve(n);
        for (const int i : std::as_const(order))
            sorted << items[i];
        addItems(sorted);
    }
    {
        // The view is told once about the whole list rather than once per item.
        const QSignalBlocker quiet(model());
        for (int r = 0; r < n; ++r) {
            QListWidgetItem* it = item(r);
            const int i = order[r];
            const QVariant value = i < data.size() ? data[i] : QVariant();
            if (value.isValid() || it->data(Qt::UserRole).isValid())
                it->setData(Qt::UserRole, value);
            if (it->flags() != kItemFlags)
                it->setFlags(kItemFlags);
            if (!same || it->checkState() != Qt::Unchecked)
                it->setCheckState(Qt::Unchecked);
        }
    }
    if (n > 0)
        Q_EMIT model()->dataChanged(model()->index(0, 0), model()->index(n - 1, 0));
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
