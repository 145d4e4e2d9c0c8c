#pragma once
// Keyboard key codes of the platform and their names ("CapsLock", "P", "Alpha1", "LeftShift").
// The input registry answers key-code queries under a key's name, so the names are part of the
// contract: they never change.

#include <string_view>

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    CapsLock, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash,
    BackQuote,
    Mouse0, Mouse1, Mouse2,
};

// The key's name: "CapsLock" for KeyCode::CapsLock, "P" for KeyCode::P.
std::string_view KeyCodeName(KeyCode key);

} // namespace engine
