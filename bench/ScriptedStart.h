#pragma once
// The pieces a benchmark needs to start the program in a process of its own as a user
// would, through the login dialog: a settings folder of its own pointing at the file,
// the login scripted (the program itself has no way around its login dialog), and any
// message box taken as a failure of the run.

#include "data/Messages.h"
#include "platform/dlgLogin.h"
#include "ui/Forms.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

/// Fills in the login dialog with one demo user's code and password and confirms it.
class ScriptedLogin : public DialogRunner {
public:
    ScriptedLogin(QString userCode, QString password) : m_userCode(std::move(userCode)), m_password(std::move(password)) {}
    void run(QWidget* window, QWidget*) override
    {
        if (auto* d = qobject_cast<dlgLogin*>(window)) {
            d->txtUserCode->setText(m_userCode);
            d->txtPassword->setText(m_password);
            d->cmdOK->click();
        }
        window->hide();
    }

private:
    QString m_userCode;
    QString m_password;
};

/// Any message box is a failure of the run: its text goes to stderr and the process
/// ends with status 3.
class NoMessages : public MessageService {
public:
    int show(const MessageRequest& r) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(r.text));
        std::_Exit(3);
    }
};

/// Points this process's settings (and so the login dialog) at a folder of its own,
/// with the embedded database at `databasePath`.
inline void useSettingsIn(const QString& folder, const QString& databasePath)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings s(QStringLiteral("Brevanta"), QStringLiteral("Brevanta GC"));
    s.setValue(QStringLiteral("Embedded/Path"), databasePath);
    s.sync();
}

/// The process's CPU time so far (ms): a child run's figure of what its own open cost.
inline double cpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/// Counts the paintings of a widget: a child run's open ends when what it waits for was painted.
struct PaintWatch : QObject {
    int count = 0;
    PaintWatch() = default;
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::Paint;
        return false;
    }
};
