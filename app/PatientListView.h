#pragma once

#include <QTableView>

class QHeaderView;

/// The patient search's list: rows of equal height under clickable column headings,
/// a whole row selected at a time. Its rows come in pages as the user scrolls, so the
/// view never lays out the rows already shown again when more arrive (a list of a
/// hundred thousand names pages as fast at its end as at its start).
///
/// Keys as in a list: Up, Down, Page Up, Page Down move the row; Home and End go to the
/// first and last row; Left and Right scroll the columns sideways; Tab leaves the list.
class PatientListView : public QTableView {
    Q_OBJECT
public:
    explicit PatientListView(QWidget* parent = nullptr);

    /// The column headings.
    QHeaderView* header() const;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent* event) override;

private:
    void fitRowHeight();
};
