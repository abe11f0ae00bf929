#pragma once

namespace ui {

/// Shows the hourglass while it lives. Painting events run once on creation so the
/// cursor shows before a long read starts; typed keys wait for the read to finish.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}
