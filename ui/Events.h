#pragma once

#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

/// How the boundary tells the user of a failure.
enum class Told {
    Critical, // a box with the error icon: what a handler the user started shows
    Plain,    // a box without an icon: a poll the user did not start
    Quietly,  // not at all: a poll that has told of this failure already
};

namespace detail {
/// The exception boundary of an event handler: a database error or any other failure is
/// shown to the user with its own text instead of leaving the handler. Answers false
/// when the handler failed. Windows reach it through `on`, `onKeyPress` and `deliver`.
bool guarded(const std::function<void()>& handler, Told told = Told::Critical);

template <class Receiver, class Handler, class First, class... Rest>
void callFirst(Receiver* receiver, Handler& handler, First&& first, Rest&&...);

// Calls the handler with as many of the signal's arguments as it takes (all, the first
// or none), the way Qt's own connect does for a member slot.
template <class Receiver, class Handler, class... Args>
void call(Receiver* receiver, Handler& handler, Args&&... args)
{
    if constexpr (std::is_invocable_v<Handler&, Receiver*, Args...>)
        std::invoke(handler, receiver, std::forward<Args>(args)...);
    else if constexpr (std::is_invocable_v<Handler&, Args...>)
        std::invoke(handler, std::forward<Args>(args)...);
    else if constexpr (sizeof...(Args) > 1)
        callFirst(receiver, handler, std::forward<Args>(args)...);
    else if constexpr (std::is_invocable_v<Handler&, Receiver*>)
        std::invoke(handler, receiver);
    else
        std::invoke(handler);
}
template <class Receiver, class Handler, class First, class... Rest>
void callFirst(Receiver* receiver, Handler& handler, First&& first, Rest&&...)
{
    call(receiver, handler, std::forward<First>(first));
}
}

/// Wires a signal to a window's handler through the exception boundary: the one way a
/// window connects its controls. `handler` is a member function of the receiver (a
/// handler named as the system names it, e.g. &frmX::cmdSave_Click) or a callable; it
/// gets as many of the signal's arguments as it takes.
///
///     ui::on(cmdSave, &QPushButton::clicked, this, &frmX::cmdSave_Click);
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection on(Sender* sender, Signal signal, Receiver* receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto&&... args) mutable {
        detail::guarded([&] { detail::call(receiver, handler, std::forward<decltype(args)>(args)...); });
    });
}

/// Hands an event that comes by an event filter or an overridden event function (not a
/// signal) to a window's handler, through the same boundary as `on`. Arguments passed as
/// lvalues reach the handler by reference, so a key code it replaces comes back. Answers
/// false when the handler failed (the failure has been shown).
///
///     ui::deliver(this, &frmX::txtSearch_KeyPress, keyAscii);
template <class Receiver, class Handler, class... Args>
    requires std::is_member_function_pointer_v<Handler>
bool deliver(Receiver* receiver, Handler handler, Args&&... args)
{
    return detail::guarded([&] { std::invoke(handler, receiver, std::forward<Args>(args)...); });
}

/// The same boundary for a piece of work that is no window's handler (the program's
/// start, a timer's poll), told as `told` says.
///
///     m_errorTold = !ui::deliver([&] { poll(); }, m_errorTold ? ui::Told::Quietly : ui::Told::Plain);
template <class Work>
bool deliver(Work&& work, Told told = Told::Critical)
{
    return detail::guarded(std::forward<Work>(work), told);
}

} // namespace ui
