#pragma once

#include <QString>

#include <functional>


// Buttons, icons and answers of a message box, with the values the windows' code uses.
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

/// The program's title, carried by every box that has none of its own.
QString programTitle();

struct MessageRequest {
    QString text;
    int style = vbOKOnly; // buttons | icon | default button
    QString title;        // never empty: the program's title when the caller gave none
    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0xF0; }
    /// The answer of the box's default button: what Enter answers.
    int defaultAnswer() const;
};

/// Shows message boxes. The program installs real boxes at start-up (the UI library's
/// installMessageBoxes); tests put a scripted one in place. Rules may tell the user
/// something through MsgBox without depending on widgets.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual int show(const MessageRequest& request) = 0;
};

/// The service in use. With none installed, a box is written to the log and answered
/// with its default button, so a program without windows never blocks on one.
MessageService& messageService();
/// Replaces the service; nullptr goes back to the one installed at start-up. Answers the
/// previous one.
MessageService* setMessageService(MessageService* service);

/// Shows a box through the service and answers the button pressed.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

/// The service that stands when no other is in place (the real boxes, installed once at
/// start-up).
void setDefaultMessageService(MessageService* service);

namespace data {
/// The question asked before something the user typed, chose or stored is dropped (a
/// window closed over its entries, a row deleted, a typed text replaced, a posted charge,
/// an assessment or a sent request reversed): Yes and No with No the default button, so
/// that an Enter pressed in a hurry keeps the work. True when the user answers Yes. Every
/// such question is asked through here.
bool askBeforeDropping(const QString& question, int icon = vbQuestion, const QString& title = QString());

/// What a window tells when its list cannot be read again after a change committed.
struct ListReadAgain {
    QString stored;   ///< what stands: "The credit memo advice OP16 was saved"
    QString seeAgain; ///< how the user sees the list as it stands
    QString title;    ///< the box's title; the program's when empty
    /// Run before the box, when the read failed: the window shows no line or total it
    /// could not read again.
    std::function<void()> unread;
};
/// Reads a window's list again after a change that has committed (a saved advice, a
/// cancelled charge, a revoked line). The change stands whatever the read does: a read
/// that fails is told once as "`stored`, but the list could not be read again:", the
/// database's words and `seeAgain`, never as a change that failed. True when the list
/// was read.
bool readAgainAfterCommit(const std::function<void()>& read, const ListReadAgain& told);
} // namespace data
