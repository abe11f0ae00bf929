#pragma once

#include "ui/Forms.h"

class QLabel;
class QLineEdit;

/// The access-code dialog: a user types a user code and an access code to confirm an
/// action for the department "GC", whoever is logged in. There are no buttons: Enter
/// moves on and checks, Esc leaves. After it closes, `ValidatedUserID` holds the
/// accepted user code, or is empty when the pair was refused or the user left; one
/// showing allows one try.
class frmTransaction_UserValidation : public Form {
    Q_OBJECT
public:
    explicit frmTransaction_UserValidation(QWidget* parent = nullptr);

    void Form_Load() override;

    QLabel* lblHeading;
    QLabel* lblPrompt;
    QLabel* lblUserID;
    QLineEdit* txtUserID;
    QLabel* lblAccessCode;
    QLineEdit* txtAccessCode;

public Q_SLOTS:
    void Form_Activate();
    void txtUserID_KeyPress(int& keyAscii);
    void txtAccessCode_KeyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void wireEvents();
    /// True when the database accepts the typed pair; sets `ValidatedUserName` then.
    bool CheckUserAccess();
    void refuse(const QString& triedUserCode);
};

/// Who the access-code dialog accepted: empty `id` when nobody.
struct ValidatedUser {
    QString id;
    QString name;
};

/// Shows the access-code dialog modally and answers who was accepted (also kept in
/// `ValidatedUserID` and `ValidatedUserName` for the windows that read the last one).
ValidatedUser ValidateUserAccess(QWidget* owner = nullptr);
