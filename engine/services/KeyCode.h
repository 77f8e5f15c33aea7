#pragma once

namespace engine {

// Keys the engine delivers beyond touches. A printable key is its lower-case character ('m',
// '1', ' '); the others have codes above the character range.
using KeyCode = int;

inline constexpr KeyCode kKeyBack = 0x100;
inline constexpr KeyCode kKeyLeft = 0x101;
inline constexpr KeyCode kKeyRight = 0x102;
inline constexpr KeyCode kKeyUp = 0x103;
inline constexpr KeyCode kKeyDown = 0x104;
inline constexpr KeyCode kKeyEnter = 0x105;
inline constexpr KeyCode kKeyTab = 0x106;
inline constexpr KeyCode kKeySpace = ' ';
// A keyboard's Escape: offered to the screen as a key first (to close what is open on it), and
// the back key when the screen does not take it.
inline constexpr KeyCode kKeyCancel = 0x107;

// Added to a key typed with Shift held: kKeyShift + 'h' is Shift+H. A shifted key that no
// screen takes is delivered again as the key alone.
inline constexpr KeyCode kKeyShift = 0x1000;

}  // namespace engine
