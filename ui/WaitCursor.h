#pragma once

#include <functional>

namespace ui {

/// Shows the hourglass while it lives, whatever way the work ends. With `showAtOnce`
/// pending events other than the user's run once on creation so the cursor shows before
/// a long read starts; typed keys wait for the read to finish.
class WaitCursor {
public:
    explicit WaitCursor(bool showAtOnce = false);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

/// A save as every entry window runs it: `save` under the hourglass (shown at once). A
/// failure (a statement the database refused: nothing was saved) is told here, with the
/// normal cursor back, and the answer is false; the caller then goes on as after a
/// refusal, its work kept as typed.
bool saveUnderHourglass(const std::function<void()>& save);

}
