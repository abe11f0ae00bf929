/*
 * Holds a CheckList's items in a list model of three parallel lists (texts, data and ticks) kept
 * in sorted text order, and shows them in a list view with a fixed-pitch font. Each insert,
 * removal and refill goes through the model's begin/end calls so the view stays in step, and the
 * positions the widget's methods take are rows of that model. A tick from the view comes through
 * setData, which stores it and then raises ItemCheck through userTick; setSelected and untick go
 * straight to setTicked and so raise nothing.
 */
#include "ui/CheckList.h"

#include <QAbstractListModel>
#include <QFontDatabase>
#include <QItemSelectionModel>

#include <algorithm>
#include <functional>
#include <numeric>

namespace ui {

namespace {
// Valid items can be ticked and selected but not edited: without ItemIsEditable the view opens no
// editor on the text.
constexpr Qt::ItemFlags kItemFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;

// The order of the list: the texts compared as they are.
bool before(const QString& a, const QString& b) { return a < b; }
} // namespace

// The items of a CheckList, in list order. A tick the view sets (the user's click or
// key) is told through `userTick`; one set from code through `setTicked` is not.
class CheckListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Row i of texts, data_ and ticks is the same item, so each insert, removal and replace
    // changes all three together.
    QStringList texts;
    QVariantList data_;
    QVector<bool> ticks;
    std::function<void(int)> userTick;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(texts.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= texts.size())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return texts[index.row()];
        case Qt::CheckStateRole:
            return ticks[index.row()] ? Qt::Checked : Qt::Unchecked;
        case Qt::UserRole:
            return data_[index.row()];
        default:
            return QVariant();
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? kItemFlags : Qt::NoItemFlags;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Only the tick can be set through the view; any other role, or a row past the end, is
        // refused with false.
        if (!index.isValid() || index.row() >= texts.size() || role != Qt::CheckStateRole)
            return false;
        // The tick is stored before userTick runs, so a handler of ItemCheck already reads the new
        // state through Selected.
        setTicked(index.row(), Qt::CheckState(value.toInt()) == Qt::Checked);
        if (userTick)
            userTick(index.row());
        return true;
    }
    void insertAt(int at, const QString& text, const QVariant& data)
    {
        beginInsertRows(QModelIndex(), at, at);
        texts.insert(at, text);
        data_.insert(at, data);
        ticks.insert(at, false);
        endInsertRows();
    }
    void removeAt(int at)
    {
        beginRemoveRows(QModelIndex(), at, at);
        texts.removeAt(at);
        data_.removeAt(at);
        ticks.removeAt(at);
        endRemoveRows();
    }
    void replace(QStringList newTexts, QVariantList newData)
    {
        beginResetModel();
        texts = std::move(newTexts);
        data_ = std::move(newData);
        ticks = QVector<bool>(texts.size(), false);
        endResetModel();
    }
    void setTicked(int row, bool on)
    {
        // An unchanged tick emits nothing, so setting a tick the item already has causes no
        // repaint.
        if (ticks[row] == on)
            return;
        ticks[row] = on;
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at, {Qt::CheckStateRole});
    }
};

CheckList::CheckList(QWidget* parent) : QListView(parent), m_model(new CheckListModel(this))
{
    // The items are fixed-position texts: they line up only in a fixed-pitch font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setUniformItemSizes(true);
    setModel(m_model);
    m_model->userTick = [this](int row) { Q_EMIT ItemCheck(row); };
}

int CheckList::ListCount() const { return int(m_model->texts.size()); }

QString CheckList::List(int index) const { return m_model->texts.value(index); }

bool CheckList::Selected(int index) const { return index >= 0 && index < ListCount() && m_model->ticks[index]; }

void CheckList::setSelected(int index, bool ticked)
{
    if (index >= 0 && index < ListCount())
        m_model->setTicked(index, ticked);
}

QVariant CheckList::ItemData(int index) const { return m_model->data_.value(index); }

void CheckList::AddItem(const QString& text, const QVariant& data)
{
    // Before the items it sorts equal to, where the list's sort puts a new item.
    const int at = int(std::lower_bound(m_model->texts.cbegin(), m_model->texts.cend(), text, before) -
                       m_model->texts.cbegin());
    // With texts A, B, B, C, a new B goes in at 1, ahead of both existing Bs; the items from 1 on
    // move down one place, and their ticks move with them.
    m_model->insertAt(at, text, data);
}

void CheckList::setItems(const QStringList& items, const QVariantList& data)
{
    // Sorted as the list sorts (its texts compared as they are; equal texts keep their
    // order), unticked, the old current item and selection gone.
    QVector<int> order(items.size());
    // The positions are sorted rather than the texts, so each text stays paired with its data;
    // items C, A, B give the order 1, 2, 0.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return before(items[a], items[b]); });
    QStringList texts;
    QVariantList values;
    texts.reserve(order.size());
    values.reserve(order.size());
    for (const int i : std::as_const(order)) {
        texts << items[i];
        // A data list shorter than items leaves the remaining items with an invalid QVariant.
        values << (i < data.size() ? data[i] : QVariant());
    }
    m_model->replace(std::move(texts), std::move(values));
    scrollToTop();
}

void CheckList::RemoveItem(int index)
{
    if (index < 0 || index >= ListCount())
        return;
    m_model->removeAt(index);
}

// Clearing is a refill with nothing, so it also resets the model and scrolls to the top.
void CheckList::Clear() { setItems({}); }

int CheckList::indexOf(const QString& text) const { return int(m_model->texts.indexOf(text)); }

void CheckList::untick(const QString& text)
{
    const int i = indexOf(text);
    // indexOf finds only the first match, so a later item with the same text keeps its tick.
    if (i >= 0)
        setSelected(i, false);
}

QStringList CheckList::ticked() const
{
    QStringList out;
    for (int i = 0; i < ListCount(); ++i)
        if (m_model->ticks[i])
            out << m_model->texts[i];
    return out;
}

} // namespace ui
