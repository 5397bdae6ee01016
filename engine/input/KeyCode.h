// Key codes as the back end reports them. The phone's back key and the desktop's Escape
// are one key with the numeric value 6, which game code compares against.
#pragma once

namespace k2d {

enum class KeyCode : int {
    None = 0,
    Back = 6,
    Escape = Back,
    Backspace = 7,
    Tab = 8,
    Enter = 35,
    Menu = 15,
    Space = 59,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
};

} // namespace k2d
