#pragma once

#include "ui/Forms.h"
#include "platform/rules/CodeSearchCatalogue.h"

#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

/// A keyboard-driven pick list: type to narrow it (by code or name), arrows to move,
/// Enter to pick, Esc to cancel. The search components show it when a typed code is
/// not found as it stands.
class SearchListForm : public Form {
    Q_OBJECT
public:
    explicit SearchListForm(QWidget* parent = nullptr);

    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwList = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

    /// The candidates: each row's code, name and the texts of the further columns.
    struct Row {
        QString code;
        QStringList columns; // shown after the code: name first
        QString names;       // what typed words are looked for in; the name when empty
    };
    /// Fills the list; `what` names the records in messages ("doctor", "item").
    void setUp(const QString& caption, const QStringList& headers, std::vector<Row> rows, const QString& typed,
               const QString& what);
    /// Columns (0 is the code) whose figures line up on the right.
    void setRightAligned(const QList<int>& columns) { m_right = columns; }
    /// The code picked; empty when the user cancelled.
    const QString& chosenCode() const { return m_chosen; }
    /// Codes shown now, top to bottom.
    QStringList shownCodes() const;

public slots:
    void txtSearch_Change();
    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void wireEvents();
    void moveCurrent(int by);

    std::vector<Row> m_rows;
    std::vector<CodeSearchRow> m_match; // code and name of each row, for matching
    QString m_what;
    QList<int> m_right;
    QString m_chosen;
};
