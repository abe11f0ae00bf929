#pragma once

#include <QString>
#include <functional>

namespace ui {

/// What a long wait shows: what is being done and how far it has come, in the work's
/// own figures, and the share done (0 to 1000).
struct WaitState {
    QString text;
    int permille = 0;
};

/// Waits until `running()` answers false: for work on a thread of its own that the user
/// must wait for (a check of the whole database file). After a moment (a wait that ends
/// sooner shows nothing; `showAfterMs`, none for a caller that has already waited its
/// moment) a small window of the program shows `state()`, brought up to
/// date several times a second. The event loop goes on meanwhile, so every window
/// repaints and a wait tells itself from a hang; the user's input waits for the end (the
/// window is modal and has no button: the work cannot be left halfway).
void waitWithProgress(const QString& title, const std::function<bool()>& running,
                      const std::function<WaitState()>& state, int showAfterMs = 400);

/// The progress window's object name (tests look for it).
inline constexpr const char* kProgressWindowName = "WaitProgress";

}
