#pragma once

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

}
