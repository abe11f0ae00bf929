#pragma once

#include "ui/Forms.h"

class FlexGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;

/// The department's staff list (the employees of department "18"). Its entry boxes
/// and its Add and Cancel buttons take no action.
class frmAddMedTech : public Form {
    Q_OBJECT
public:
    explicit frmAddMedTech(QWidget* parent = nullptr);

    void Form_Load() override;
    void Grid_Init();
    void LoadEmployees();

    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    FlexGrid* grdUsers;
    QGroupBox* Frame1;
    QLineEdit* txtUserID;
    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtMiddleName;
    QLineEdit* txtPosition;
    QPushButton* cmdAdd;
    QPushButton* cmdCancel;

public Q_SLOTS:
    void cmdSearch_Click();
    void txtSearch_KeyPress(int& keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
};
