#pragma once

#include <QListWidget>
#include <QStringList>

namespace ui {

/// A sorted list with a tick box per item (the request windows' exam lists). Items are
/// addressed by their position in the sorted list, as the lists' code reads them. A tick
/// the user sets or takes off raises `ItemCheck`; ticks set from code raise nothing.
class CheckList : public QListWidget {
    Q_OBJECT
public:
    explicit CheckList(QWidget* parent = nullptr);

    int ListCount() const { return count(); }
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
    void Clear() { clear(); }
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
    QListWidgetItem* makeItem(const QString& text, const QVariant& data) const;
    bool m_fromCode = false;
};

} // namespace ui
