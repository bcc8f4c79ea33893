// A key press as the full-screen views see it: a key code, the character of a character key,
// and whether Ctrl or Alt was held.
#pragma once

namespace quarn::tui {

enum class KeyCode {
    Char,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Tab,
    BackTab,
    Enter,
    Esc,
    Backspace,
    Other
};

struct Key {
    KeyCode code = KeyCode::Other;
    char32_t ch = 0;  // KeyCode::Char only
    bool ctrl = false;
    bool alt = false;

    static Key character(char32_t c, bool ctrl = false, bool alt = false) {
        return Key{KeyCode::Char, c, ctrl, alt};
    }
    static Key of(KeyCode code) { return Key{code, 0, false, false}; }
    bool is_char(char32_t c) const { return code == KeyCode::Char && ch == c; }
};

}  // namespace quarn::tui
