#include "ui/CheckList.h"

#include <QFontDatabase>

#include <algorithm>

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

QListWidgetItem* CheckList::makeItem(const QString& text) const
{
    auto* item = new QListWidgetItem(text);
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

void CheckList::AddItem(const QString& text)
{
    m_fromCode = true;
    addItem(makeItem(text));
    m_fromCode = false;
}

void CheckList::setItems(const QStringList& items)
{
    m_fromCode = true;
    setUpdatesEnabled(false);
    setSortingEnabled(false);
    clear();
    // Put in the order the list sorts in (its texts compared as they are), so that the
    // list has nothing left to sort.
    QStringList sorted = items;
    std::stable_sort(sorted.begin(), sorted.end());
    for (const QString& text : std::as_const(sorted))
        addItem(makeItem(text));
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
