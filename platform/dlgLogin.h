#pragma once

#include "data/Connection.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsCurrentUser;

/// The current-user component's login dialog: user code, password and which database
/// (the embedded demo file, or the configured SQL Server with its password).
class dlgLogin : public QDialog {
    Q_OBJECT
public:
    explicit dlgLogin(clsCurrentUser& user, QWidget* parent = nullptr);
    ~dlgLogin() override;

    QLineEdit* txtUserCode;
    QLineEdit* txtPassword;
    QComboBox* cboDatabase;
    QLabel* lblServerPassword;
    QLineEdit* txtServerPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cboDatabase_Click();

private:
    bool sqlServerChosen() const;
    void openConnection();

    clsCurrentUser& m_user;
    std::unique_ptr<Connection> m_connection;
    int m_connectionChoice = -1;
};
