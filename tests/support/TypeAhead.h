#pragma once

// What reaches a window while the confirmation of its save is up: the Enter a keyboard
// user types ahead of the box she expects, and the click on Save a busy workstation
// delivers together with the Enter that answers the box. Each is posted to the event
// queue and delivered as the box's own event loop delivers what is queued, as real keys
// and clicks: the window's event filters (the grid engine's on its editor) see them as
// they see the user's.
//
//     messages->expect(QStringLiteral("Transaction successfully saved ."), vbOK,
//                      [&] { typeAhead::enterAndClick(w, w->cmdSave); });

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace typeAhead {

/// The control the window's keys go to: its focused one, or the window.
inline QWidget* focusOf(QWidget* window)
{
    QWidget* focus = window ? window->focusWidget() : nullptr;
    return focus ? focus : window;
}

/// Posts a key (press and release) to `on`, with its text as the platform sends it.
inline void key(QWidget* on, Qt::Key k, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QCoreApplication::postEvent(on, new QKeyEvent(QEvent::KeyPress, k, mods, text));
    QCoreApplication::postEvent(on, new QKeyEvent(QEvent::KeyRelease, k, mods, text));
}

/// Posts Enter to the window's focused control.
inline void enter(QWidget* window) { key(focusOf(window), Qt::Key_Return, QStringLiteral("\r")); }

/// Posts a left click (press and release) at `at` of `on`, its centre unless told.
inline void click(QWidget* on, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = on->rect().center();
    const QPointF global = on->mapToGlobal(QPointF(at));
    QCoreApplication::postEvent(
        on, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        on, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

/// Delivers what is queued, as the box's event loop does while it is up.
inline void deliver()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

/// An Enter on the window's focused control and a click on `save`, then delivered.
inline void enterAndClick(QWidget* window, QWidget* save)
{
    enter(window);
    click(save);
    deliver();
}

} // namespace typeAhead
