#pragma once

/// The key codes the key handlers take: a typed key's code (`keyAscii`: Enter, Esc,
/// Backspace) and a pressed key's (`keyCode`: the arrows), as every box's handler
/// compares them.
namespace keys {

inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Up = 38;
inline constexpr int Down = 40;

} // namespace keys
