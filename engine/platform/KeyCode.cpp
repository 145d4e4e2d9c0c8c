/*
 * Maps each key code to a fixed text through one switch, with no table or state behind it. Every
 * text is spelled exactly like its enumerator, so KeyCode::Alpha1 gives "Alpha1" and not "1". The
 * returned views point at string literals, so they stay valid for the whole run and callers need
 * not copy them.
 */
#include "engine/platform/KeyCode.h"

namespace engine {

std::string_view KeyCodeName(KeyCode key) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a key added to KeyCode but not here. The cases follow the order of the enumeration, which
    // makes the two easy to compare, though the result does not depend on it.
    switch (key) {
    case KeyCode::None: return "None";
    case KeyCode::Backspace: return "Backspace";
    case KeyCode::Tab: return "Tab";
    case KeyCode::Return: return "Return";
    case KeyCode::Escape: return "Escape";
    case KeyCode::Space: return "Space";
    case KeyCode::Delete: return "Delete";
    case KeyCode::Insert: return "Insert";
    case KeyCode::Home: return "Home";
    case KeyCode::End: return "End";
    case KeyCode::PageUp: return "PageUp";
    case KeyCode::PageDown: return "PageDown";
    case KeyCode::UpArrow: return "UpArrow";
    case KeyCode::DownArrow: return "DownArrow";
    case KeyCode::LeftArrow: return "LeftArrow";
    case KeyCode::RightArrow: return "RightArrow";
    case KeyCode::CapsLock: return "CapsLock";
    case KeyCode::LeftShift: return "LeftShift";
    case KeyCode::RightShift: return "RightShift";
    case KeyCode::LeftControl: return "LeftControl";
    case KeyCode::RightControl: return "RightControl";
    case KeyCode::LeftAlt: return "LeftAlt";
    case KeyCode::RightAlt: return "RightAlt";
    case KeyCode::Alpha0: return "Alpha0";
    case KeyCode::Alpha1: return "Alpha1";
    case KeyCode::Alpha2: return "Alpha2";
    case KeyCode::Alpha3: return "Alpha3";
    case KeyCode::Alpha4: return "Alpha4";
    case KeyCode::Alpha5: return "Alpha5";
    case KeyCode::Alpha6: return "Alpha6";
    case KeyCode::Alpha7: return "Alpha7";
    case KeyCode::Alpha8: return "Alpha8";
    case KeyCode::Alpha9: return "Alpha9";
    case KeyCode::A: return "A";
    case KeyCode::B: return "B";
    case KeyCode::C: return "C";
    case KeyCode::D: return "D";
    case KeyCode::E: return "E";
    case KeyCode::F: return "F";
    case KeyCode::G: return "G";
    case KeyCode::H: return "H";
    case KeyCode::I: return "I";
    case KeyCode::J: return "J";
    case KeyCode::K: return "K";
    case KeyCode::L: return "L";
    case KeyCode::M: return "M";
    case KeyCode::N: return "N";
    case KeyCode::O: return "O";
    case KeyCode::P: return "P";
    case KeyCode::Q: return "Q";
    case KeyCode::R: return "R";
    case KeyCode::S: return "S";
    case KeyCode::T: return "T";
    case KeyCode::U: return "U";
    case KeyCode::V: return "V";
    case KeyCode::W: return "W";
    case KeyCode::X: return "X";
    case KeyCode::Y: return "Y";
    case KeyCode::Z: return "Z";
    case KeyCode::F1: return "F1";
    case KeyCode::F2: return "F2";
    case KeyCode::F3: return "F3";
    case KeyCode::F4: return "F4";
    case KeyCode::F5: return "F5";
    case KeyCode::F6: return "F6";
    case KeyCode::F7: return "F7";
    case KeyCode::F8: return "F8";
    case KeyCode::F9: return "F9";
    case KeyCode::F10: return "F10";
    case KeyCode::F11: return "F11";
    case KeyCode::F12: return "F12";
    case KeyCode::Minus: return "Minus";
    case KeyCode::Equals: return "Equals";
    case KeyCode::LeftBracket: return "LeftBracket";
    case KeyCode::RightBracket: return "RightBracket";
    case KeyCode::Semicolon: return "Semicolon";
    case KeyCode::Quote: return "Quote";
    case KeyCode::Comma: return "Comma";
    case KeyCode::Period: return "Period";
    case KeyCode::Slash: return "Slash";
    case KeyCode::Backslash: return "Backslash";
    case KeyCode::BackQuote: return "BackQuote";
    // Mouse2 is the last enumerator, and DeviceInput sizes its key array from it: a key added
    // after it would lie beyond the array, where DeviceInput::Index sends it to slot 0, the slot
    // of None.
    case KeyCode::Mouse0: return "Mouse0";
    case KeyCode::Mouse1: return "Mouse1";
    case KeyCode::Mouse2: return "Mouse2";
    }
    // Reached only by a number cast to KeyCode that names no enumerator; callers cannot tell it
    // from KeyCode::None by the text.
    return "None";
}

} // namespace engine
