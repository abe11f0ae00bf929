#pragma once

#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QLineEdit;
class QObject;

namespace ui {

/// The key code a key-press handler gets for a key: 13 for Enter, 27 for Esc, 8 for
/// Backspace, otherwise the code of the character the key types; 0 for a key that
/// types nothing (arrows, function keys, Delete and its control character), which the
/// box handles itself.
int typedKeyAscii(const QKeyEvent* event);

/// True for Alt with a key (Ctrl+Alt, the AltGr of some keyboards, excepted): an access
/// key of a button or menu that found no taker. It reaches no key-press handler and
/// types nothing into the box.
bool isAccessKey(const QKeyEvent* event);

/// What becomes of a typed key once its handler has answered (`answered`, from the
/// `typed` code): true when the event is used up here. A key swallowed (0) goes
/// nowhere; a replaced key is typed into the box in place of the original; Enter and
/// Esc stop here whatever the answer, so they never press a default button or close
/// the window; an unchanged key is left to the box.
bool applyTypedKey(QLineEdit* box, int typed, int answered);

/// A key a box refused: the bell rings, so the typist knows nothing was typed.
void refuseKey();
/// Replaces what `refuseKey` does (empty: the system's bell). Tests count refusals with it.
void setKeyRefusal(std::function<void()> ring);

/// Routes every key typed in the box to a key-press handler that takes the key code by
/// reference (it may replace it, or swallow it with 0), through the event boundary.
/// The route lives as long as `owner`.
void onKeyPress(QLineEdit* box, QObject* owner, std::function<void(int& keyAscii)> handler);

/// Enter or Space on a list's current row runs `handler`, the list's own way to choose a
/// row with the mouse (its click or double-click handler): the keyboard's way to choose
/// it, through the event boundary. The key then goes no further (no default button).
/// A double-click is not a key, so it still runs only the mouse's handler. The route
/// lives as long as `owner`.
void onChooseKey(QAbstractItemView* list, QObject* owner, std::function<void()> handler);

}
