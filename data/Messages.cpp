/*
 * Routes every message box through one replaceable service. MsgBox builds a request, filling an
 * empty title with the program's title, and hands it to messageService(). That picks a service set
 * by setMessageService first, then the one set at start-up, then a logger that answers with the
 * box's default button. askBeforeDropping and readAgainAfterCommit are shared questions and
 * reports built on MsgBox.
 */
#include "data/Messages.h"

#include "data/DbError.h"

#include <QDebug>

namespace {

// Without real boxes (a program that never installed them) a box must not block: it is
// logged and answered as its default button would be.
class LoggedMessages : public MessageService {
public:
    int show(const MessageRequest& r) override
    {
        qWarning().noquote() << r.title << ":" << r.text;
        return r.defaultAnswer();
    }
};

LoggedMessages g_logged;
MessageService* g_default = nullptr;
MessageService* g_service = nullptr;

} // namespace

QString programTitle() { return QStringLiteral("Brevanta"); }

int MessageRequest::defaultAnswer() const
{
    // Buttons of each set, indexed by the button code vbOKOnly to vbRetryCancel: vbYesNo |
    // vbDefaultButton2 picks {vbYes, vbNo} at index 1, so vbNo.
    static const QList<QList<int>> answers = {
        {vbOK}, {vbOK, vbCancel}, {vbAbort, vbRetry, vbIgnore}, {vbYes, vbNo, vbCancel}, {vbYes, vbNo}, {vbRetry, vbCancel}};
    const QList<int>& set = answers.value(buttons(), answers.first());
    int index = 0;
    if (style & vbDefaultButton2) index = 1;
    if (style & vbDefaultButton3) index = 2;
    // An index past the set, such as a third default on Yes/No, falls back to the set's first
    // button.
    return set.value(index, set.first());
}

MessageService& messageService()
{
    if (g_service)
        return *g_service;
    return g_default ? *g_default : g_logged;
}

MessageService* setMessageService(MessageService* service)
{
    // The previous service is returned so that the caller can put it back.
    MessageService* prev = g_service;
    g_service = service;
    return prev;
}

void setDefaultMessageService(MessageService* service) { g_default = service; }

int MsgBox(const QString& text, int style, const QString& title)
{
    MessageRequest r;
    r.text = text;
    r.style = style;
    r.title = title.isEmpty() ? programTitle() : title;
    return messageService().show(r);
}

bool data::askBeforeDropping(const QString& question, int icon, const QString& title)
{
    return MsgBox(question, vbYesNo | icon | vbDefaultButton2, title) == vbYes;
}

bool data::readAgainAfterCommit(const std::function<void()>& read, const ListReadAgain& told)
{
    QString why;
    // Only DbError and std::exception are caught; any other exception leaves without running
    // unread or showing the box.
    try {
        read();
        return true;
    } catch (const DbError& e) {
        why = e.message();
    } catch (const std::exception& e) {
        why = QString::fromUtf8(e.what());
    }
    if (told.unread)
        told.unread();
    MsgBox(QStringLiteral("%1, but the list could not be read again:\n%2\n%3").arg(told.stored, why, told.seeAgain),
           vbExclamation, told.title);
    return false;
}
