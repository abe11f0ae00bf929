#pragma once

#include "patients/windows/DoctorBoxes.h"
#include "ui/Forms.h"

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

namespace requests {
/// The doctor who requested a send's exams: a code of the doctors' list with its name,
/// or "0" with a name typed for a doctor outside the list.
struct RequestingDoctor {
    QString code;
    QString name;
};
}

/// The requesting-doctor dialog ("Enter Requesting Doctor"): a doctor's code (Enter or
/// "..." finds the doctor through the code search), or "0" and the name typed by hand.
/// The focus starts in the code box and stays in a box whose code is not found (or "0"
/// without a name), and a button clicked then does nothing; "OK" answers only with both
/// boxes filled. The close box and Esc cancel. Opened per use by
/// `requests::AskRequestingDoctor`.
class frmRequestingDoctor : public Form {
    Q_OBJECT
public:
    frmRequestingDoctor();
    void Form_Load() override;

    std::array<QLineEdit*, 2> txtRequestingDoctor{}; // 0 the name, 1 the code
    QPushButton* cmdReqDoc;
    QPushButton* cmdOption;                          // "OK"
    /// The doctor boxes' part over the code, "..." and the name.
    patients::DoctorBoxes* Doctor;

    /// The doctor chosen, once "OK" has closed the dialog.
    const std::optional<requests::RequestingDoctor>& answer() const { return m_answer; }

public Q_SLOTS:
    void txtCode_KeyPress(int& keyAscii);
    void txtName_KeyPress(int& keyAscii);
    void cmdReqDoc_Click();
    void cmdOption_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    /// The code check: "0" wants a typed name; any other code must be a doctor of the
    /// list. False, after its message, when it fails.
    bool checkCode();
    bool lookUp();
    /// The code check refused the code the box holds (and nothing was typed since).
    bool refusedByTheCheck() const;

    std::optional<requests::RequestingDoctor> m_answer;
    std::optional<QString> m_refusedCode;
    bool m_checking = false;
};

namespace requests {
/// Asks the requesting doctor of a send; nothing when the dialog was closed without one.
std::optional<RequestingDoctor> AskRequestingDoctor(QWidget* owner = nullptr);
}
