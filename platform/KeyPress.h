#pragma once

/// The key-press filter component that the entry boxes of the request windows pass
/// their typed keys through.
class KeyPress {
};
