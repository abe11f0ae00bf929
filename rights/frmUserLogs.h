#pragma once

#include "ui/Forms.h"

class FlexGrid;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// "User Logs": the older audit viewer, one user's lines of every department in a date
/// range. Nothing in the program opens it.
class frmUserLogs : public Form {
    Q_OBJECT
public:
    explicit frmUserLogs(QWidget* parent = nullptr);

    void Form_Load() override;
    /// Lists the lines of the user and dates on the window.
    void LoadLogs();

    QGroupBox* fraSearch;
    QLineEdit* txtUserID;
    QDateEdit* dptStart;
    QDateEdit* dptEnd;
    QComboBox* cboTraceType;
    QPushButton* cmdSearch;
    QPushButton* cmdTrace;
    QGroupBox* fraUser;
    QLineEdit* txtUserCode;
    QLineEdit* txtEmployeeName;
    QGroupBox* fraDetails;
    FlexGrid* MSHFlexGrid1;
    QPushButton* cmdClose;
    QPushButton* cmdPrint;

public Q_SLOTS:
    void cmdSearch_Click();
    void cmdTrace_Click();
    void cboTraceType_Click();
    void cmdClose_Click();
    void cmdPrint_Click();

private:
    void wireEvents();
};
