#pragma once

#include <QListView>
#include <QStringList>
#include <QVariant>

namespace ui {

class CheckListModel;

/// A sorted list with a tick box per item (the request windows' exam lists). Items are
/// addressed by their position in the sorted list, as the lists' code reads them. A tick
/// the user sets or takes off raises `ItemCheck`; ticks set from code raise nothing.
/// The items are kept as their texts, data and ticks side by side, not as an object per
/// item: a list of thousands of exams is filled as one block.
class CheckList : public QListView {
    Q_OBJECT
public:
    explicit CheckList(QWidget* parent = nullptr);

    int ListCount() const;
    /// The item's text.
    QString List(int index) const;
    /// The item is ticked.
    bool Selected(int index) const;
    /// Ticks or unticks from code (no `ItemCheck`).
    void setSelected(int index, bool ticked);

    /// What the item stands for, kept beside its text (invalid when none was given).
    QVariant ItemData(int index) const;

    /// Adds an item, unticked, where the sort puts it.
    void AddItem(const QString& text, const QVariant& data = QVariant());
    /// Replaces every item by these, unticked, sorted; `data` (when given) holds what
    /// each item stands for, in the order of `items`.
    void setItems(const QStringList& items, const QVariantList& data = {});
    void RemoveItem(int index);
    void Clear();
    /// The first item with exactly this text; -1 for none.
    int indexOf(const QString& text) const;
    /// Takes the tick off the item with this text (nothing when there is none).
    void untick(const QString& text);
    /// The texts of the ticked items, in list order.
    QStringList ticked() const;

Q_SIGNALS:
    /// The user ticked or unticked the item.
    void ItemCheck(int index);

private:
    CheckListModel* m_model;
};

} // namespace ui
