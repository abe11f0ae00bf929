#pragma once

#include <QPointer>

class QWidget;

namespace ui {

/// A window whose save has committed takes nothing more from the user: the keys and
/// clicks that reach it while its confirmation is up (a box, the saved number, the
/// slip's viewer), typed ahead of the box a keyboard user expects or delivered late by
/// a busy workstation together with the Enter that closes it, store nothing again and
/// open nothing over a window that is done. From here on every key, click, wheel turn,
/// access key, drop and input-method text meant for the window or any of its controls
/// is dropped; events for other windows (the box itself, a list opened later) pass.
///
/// Called once the save has committed and before anything is shown. A window that
/// unloads after its confirmation stays closed to its end (Unload leaves it to be
/// destroyed later, and input could still be delivered to it meanwhile); one that stays
/// open on what it saved opens again with `openInput`, or holds an `InputClosed` for
/// the confirmation.
void closeInput(QWidget* window);

/// Opens again the input of a window that stays open on what it saved and may save
/// again as designed (a result changed under its number, another default department).
void openInput(QWidget* window);

/// The window takes no input now (closeInput without openInput).
bool inputClosed(const QWidget* window);

/// A window that stays open after its save: its input closed while this lives (the
/// confirmation, the reload, the slip), open again when it goes, unless the window
/// has unloaded meanwhile.
class InputClosed {
public:
    explicit InputClosed(QWidget* window);
    ~InputClosed();
    InputClosed(const InputClosed&) = delete;
    InputClosed& operator=(const InputClosed&) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_closedHere = false; // closed before (a save inside a save): left as it was
};

/// A button's access key (Alt and its underlined letter) clicks it at once, as the
/// platform's own buttons do, instead of after a pressed look of a tenth of a second:
/// a key typed right after Alt+S (the Enter for the box the nurse expects) then comes
/// after the save, never before it into the grid. Installed once for the program by the
/// first window made.
void clickAccessKeysAtOnce();

} // namespace ui
