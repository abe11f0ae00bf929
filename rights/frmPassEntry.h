#pragma once

#include "ui/Forms.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

/// The administrator password prompt that guards the rights editor and the audit
/// trail viewer. The password is the hospital's one shared administrator password; the
/// prompt keeps only whether the latest try was accepted (`CanAccess`), never the
/// password itself.
class frmPassEntry : public Form {
    Q_OBJECT
public:
    explicit frmPassEntry(QWidget* parent = nullptr);

    /// True when the password typed in the latest showing was accepted.
    bool CanAccess() const { return m_canAccess; }
    /// Back to the state of a new showing: not accepted, empty box.
    void Reset();

    QGroupBox* Frame1;
    QLineEdit* txtPassword;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

public Q_SLOTS:
    void cmdOk_Click();
    void cmdCancel_Click();
    void txtPassword_KeyPress(int& keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
    void clearPassword();

    bool m_canAccess = false;
};

/// Shows the prompt modally and answers whether the administrator password was given.
bool AskAdministratorPassword(QWidget* owner = nullptr);
