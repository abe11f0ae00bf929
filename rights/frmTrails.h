#pragma once

#include "ui/Forms.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

/// "User Audit Trails": one user's audit lines of a date range, the end day included.
/// Clicking a column header sorts by that column, ascending and descending in turn.
class frmTrails : public Form {
    Q_OBJECT
public:
    explicit frmTrails(QWidget* parent = nullptr);

    void Form_Load() override;
    /// Rebuilds the headers and lists the lines of the user and dates on the window.
    void LoadUserLogs();

    QGroupBox* Frame1;
    QTreeWidget* ListView1;
    QLabel* lblUserID;
    QLineEdit* txtUserID;
    QLabel* lblDates;
    QDateEdit* dptStart;
    QDateEdit* dptEnd;
    QPushButton* cmdPrint;

public Q_SLOTS:
    void cmdPrint_Click();
    void ListView1_ColumnClick(int column);

private:
    void wireEvents();

    Qt::SortOrder m_sortOrder = Qt::DescendingOrder; // the first click sorts ascending
};
