#pragma once

#include "ui/Forms.h"

#include <optional>

class QLabel;
class QLineEdit;

/// Who the access-code dialog accepted: empty `id` when nobody.
struct ValidatedUser {
    QString id;
    QString name; ///< last name, comma, blank, first name, blank, middle name
};

/// The access-code dialog: a user types a user code and an access code to confirm an
/// action for the department "GC", whoever is logged in. There are no buttons: Enter
/// moves on and checks, Esc leaves. Its answer is the accepted user, or nobody when the
/// pair was refused or the user left; one showing allows one try.
class frmTransaction_UserValidation : public Form {
    Q_OBJECT
public:
    explicit frmTransaction_UserValidation(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    /// The answer so far: nobody until a pair is accepted.
    const ValidatedUser& Answer() const { return m_answer; }

    QLabel* lblHeading;
    QLabel* lblPrompt;
    QLabel* lblUserID;
    QLineEdit* txtUserID;
    QLabel* lblAccessCode;
    QLineEdit* txtAccessCode;

Q_SIGNALS:
    /// The dialog is closing with this answer.
    void Answered(const ValidatedUser& who);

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
    /// The accepted user's name when the database accepts the typed pair; nothing when
    /// it refuses it.
    std::optional<QString> CheckUserAccess();
    void refuse(const QString& triedUserCode);

    ValidatedUser m_answer;
};

/// Shows the access-code dialog modally and answers who was accepted. The answer is
/// also the run's last validated user (`ValidatedUserID`, `ValidatedUserName`), written
/// here and nowhere else.
ValidatedUser ValidateUserAccess(QWidget* owner = nullptr);
