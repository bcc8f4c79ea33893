#include "tui/terminal.hpp"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

#include <curses.h>
#include <term.h>

#include "platform/os_error.hpp"
#include "tui/terminal_signals.hpp"

namespace quarn::tui {

struct TerminalGuard::State {
    SCREEN* screen = nullptr;
    termios saved{};
    bool restored = false;
    std::map<std::pair<int, int>, short> pairs;
    int width = 0;
    int height = 0;
};

namespace {

constexpr int escape_delay_ms = 25;

TerminalError os_failure(const std::string& what, int error_number) {
    return TerminalError{what + ": " + platform::os_error_text(error_number)};
}

// ncursesw draws UTF-8 only when the character type locale says so.
void use_utf8_locale() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string capability(const char* name, const char* fallback) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return fallback;
    return value;
}

// The terminal that TERM names, looked up without writing anything to it: an unknown type, or
// one that cannot move its cursor to a given cell (such as "dumb"), cannot show a full screen.
std::optional<TerminalError> unusable_terminal_type() {
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
        return TerminalError{"Failed to enter the alternate screen: the terminal type is unknown"};
    char* move_to_cell = tigetstr("cup");
    const bool addressable = move_to_cell != nullptr && move_to_cell != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!addressable)
        return TerminalError{"Failed to enter the alternate screen: the terminal cannot address the cursor"};
    return std::nullopt;
}

short colour_number(Color color) {
    const bool sixteen = COLORS >= 16;
    switch (color) {
        case Color::Default:
            return -1;
        case Color::Black:
            return COLOR_BLACK;
        case Color::Red:
            return COLOR_RED;
        case Color::Green:
            return COLOR_GREEN;
        case Color::Yellow:
            return COLOR_YELLOW;
        case Color::Cyan:
            return COLOR_CYAN;
        case Color::DarkGrey:
            return sixteen ? 8 : COLOR_WHITE;
        case Color::White:
            return sixteen ? 15 : COLOR_WHITE;
        case Color::Selection:
            return COLORS >= 256 ? 236 : COLOR_BLUE;  // nearest to RGB(40, 40, 60)
    }
    return -1;
}

}  // namespace

std::expected<TerminalGuard, TerminalError> setup_terminal() {
    auto state = std::make_unique<TerminalGuard::State>();
    if (::tcgetattr(STDIN_FILENO, &state->saved) != 0)
        return std::unexpected(os_failure("Failed to enable raw mode", errno));
    if (!::isatty(STDOUT_FILENO))
        return std::unexpected(os_failure("Failed to enter the alternate screen", ENOTTY));
    use_utf8_locale();
    use_tioctl(TRUE);
    set_escdelay(escape_delay_ms);
    if (auto unusable = unusable_terminal_type()) return std::unexpected(std::move(*unusable));
    // Caught before ncurses starts, so that it leaves these signals to us.
    arm_emergency_restore(state->saved, "");
    state->screen = newterm(nullptr, stdout, stdin);
    if (state->screen == nullptr) {
        disarm_emergency_restore();
        (void)::tcsetattr(STDIN_FILENO, TCSANOW, &state->saved);
        return std::unexpected(
            TerminalError{"Failed to enter the alternate screen: the terminal type is unknown"});
    }
    set_term(state->screen);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    if (has_colors()) {
        start_color();
        use_default_colors();
    }
    curs_set(0);
    // The bytes a signal handler writes to leave the full screen, from the terminal's own entry.
    const std::string leave = capability("rmkx", "") + capability("sgr0", "\x1b[0m") +
                              capability("rmcup", "\x1b[?1049l") + capability("cnorm", "\x1b[?25h");
    arm_emergency_restore(state->saved, leave);
    if (refresh() == ERR || std::fflush(stdout) != 0) {
        const int error_number = errno;
        endwin();
        delscreen(state->screen);
        disarm_emergency_restore();
        (void)::tcsetattr(STDIN_FILENO, TCSANOW, &state->saved);
        return std::unexpected(os_failure("Failed to enter the alternate screen", error_number));
    }
    return TerminalGuard(std::move(state));
}

TerminalGuard::TerminalGuard(std::unique_ptr<State> state) : state_(std::move(state)) {}
TerminalGuard::TerminalGuard(TerminalGuard&& other) noexcept = default;

TerminalGuard::~TerminalGuard() {
    if (state_) (void)restore();
}

std::expected<void, TerminalError> TerminalGuard::restore() {
    if (!state_ || state_->restored) return {};
    state_->restored = true;
    std::optional<TerminalError> first;
    const auto note = [&first](TerminalError error) {
        if (!first) first = std::move(error);
    };
    // Each step runs whatever the earlier ones gave.
    if (endwin() == ERR) note(TerminalError{"Failed to leave the alternate screen"});
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &state_->saved) != 0)
        note(os_failure("Failed to disable raw mode", errno));
    if (std::fputs("\x1b[?25h", stdout) == EOF) note(os_failure("Failed to show the cursor", errno));
    if (std::fflush(stdout) != 0) note(os_failure("Failed to flush standard output", errno));
    disarm_emergency_restore();
    delscreen(state_->screen);
    state_->screen = nullptr;
    if (first) return std::unexpected(*first);
    return {};
}

std::expected<std::pair<int, int>, TerminalError> TerminalGuard::size() {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0)
        return std::unexpected(os_failure("Failed to read the terminal size", errno));
    return std::pair<int, int>{ws.ws_col, ws.ws_row};
}

std::expected<void, TerminalError> TerminalGuard::draw(const Frame& frame) {
    if (frame.width() != COLS || frame.height() != LINES) {
        resize_term(frame.height(), frame.width());
        clearok(curscr, TRUE);
    }
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const Cell& cell = frame.cell(x, y);
            if (cell.glyph.empty()) continue;
            short pair = 0;
            if (has_colors() && (cell.style.fg != Color::Default || cell.style.bg != Color::Default)) {
                const std::pair<int, int> key{colour_number(cell.style.fg), colour_number(cell.style.bg)};
                auto found = state_->pairs.find(key);
                if (found == state_->pairs.end() &&
                    static_cast<int>(state_->pairs.size()) + 1 < COLOR_PAIRS) {
                    const short number = static_cast<short>(state_->pairs.size() + 1);
                    init_pair(number, static_cast<short>(key.first), static_cast<short>(key.second));
                    found = state_->pairs.emplace(key, number).first;
                }
                if (found != state_->pairs.end()) pair = found->second;
            }
            attr_set(cell.style.bold ? A_BOLD : A_NORMAL, pair, nullptr);
            // The last cell of the screen cannot be written without scrolling; its error is expected.
            (void)mvaddstr(y, x, cell.glyph.c_str());
        }
    }
    attr_set(A_NORMAL, 0, nullptr);
    if (wnoutrefresh(stdscr) == ERR || doupdate() == ERR)
        return std::unexpected(TerminalError{"Failed to draw the screen"});
    return {};
}

namespace {

std::optional<Key> function_key(int code) {
    switch (code) {
        case KEY_UP:
            return Key::of(KeyCode::Up);
        case KEY_DOWN:
            return Key::of(KeyCode::Down);
        case KEY_HOME:
            return Key::of(KeyCode::Home);
        case KEY_END:
            return Key::of(KeyCode::End);
        case KEY_PPAGE:
            return Key::of(KeyCode::PageUp);
        case KEY_NPAGE:
            return Key::of(KeyCode::PageDown);
        case KEY_BACKSPACE:
            return Key::of(KeyCode::Backspace);
        case KEY_ENTER:
            return Key::of(KeyCode::Enter);
        case KEY_BTAB:
            return Key::of(KeyCode::BackTab);
        default:
            return std::nullopt;  // resize, mouse and the rest are not key presses
    }
}

Key character_key(wint_t c) {
    if (c == 27) return Key::of(KeyCode::Esc);
    if (c == '\t') return Key::of(KeyCode::Tab);
    if (c == '\r' || c == '\n') return Key::of(KeyCode::Enter);
    if (c == 127 || c == 8) return Key::of(KeyCode::Backspace);
    if (c >= 1 && c <= 26) return Key::character(static_cast<char32_t>('a' + c - 1), true);
    return Key::character(static_cast<char32_t>(c));
}

}  // namespace

std::expected<std::optional<Key>, TerminalError> TerminalGuard::poll_key(std::chrono::milliseconds wait) {
    timeout(static_cast<int>(wait.count()));
    wint_t c = 0;
    const int kind = get_wch(&c);
    if (kind == ERR) return std::optional<Key>{};  // no key within the wait
    if (kind == KEY_CODE_YES) return function_key(static_cast<int>(c));
    Key key = character_key(c);
    if (key.code == KeyCode::Esc) {
        // Esc followed at once by a character is that character with Alt.
        timeout(0);
        wint_t next = 0;
        const int more = get_wch(&next);
        if (more == OK && next != 27) {
            key = character_key(next);
            key.alt = true;
        } else if (more == KEY_CODE_YES) {
            return function_key(static_cast<int>(next));
        }
    }
    return std::optional<Key>{key};
}

}  // namespace quarn::tui
