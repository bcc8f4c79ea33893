// One argument of a command row: its names, help, default, environment variable, relations,
// and the member of the command's options record it fills. Arguments are declared with
// option(), flag() and positional() against a member pointer, so each name exists once and
// a misspelt member is a compile error.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli/value_types.hpp"

namespace quarn::cli {

// The values the parser matched for one argument: given values (list options split at ','),
// else the default; flags as "true"/"false"; absent when neither.
using ArgValue = std::optional<std::vector<std::string>>;

// What an argument means to the run besides its value.
enum class ArgRole {
    Plain,
    FieldSelection,  // the --fields option, checked against the row's output fields
};

// Stores an argument's value into the options record the row's handler takes.
using StoreFn = void (*)(void* options, const std::vector<std::string>& values);

struct ArgSpec {
    std::string_view id{};          // the long name, or the positional's own name
    std::string_view long_name{};   // without "--"; empty for a positional
    char short_name = 0;            // 0 when none
    std::string_view value_name{};  // empty for flags
    ValueType type = ValueType::Text;
    std::optional<std::string_view> default_value{};  // stored as text, parsed like a given value
    std::string_view env{};                           // environment fallback; empty when none
    bool hide_env_value = false;                      // never show the variable's value (secrets)
    std::string_view help{};                          // empty when the argument has no help text
    bool required = false;
    bool hidden = false;                // accepted but not listed in help
    bool global = false;                // accepted on every node, before or after a subcommand
    std::string_view conflicts_with{};  // id of an argument that may not be given with this one
    std::string_view needs{};           // id of an argument that must be given with this one
    ArgRole role = ArgRole::Plain;
    StoreFn store = nullptr;

    constexpr bool positional() const { return long_name.empty() && short_name == 0; }
    constexpr bool is_flag() const { return type == ValueType::Flag; }
    constexpr bool repeatable() const { return type == ValueType::TextList; }
};

namespace detail {

template <class M>
struct member_traits;
template <class O, class T>
struct member_traits<T O::*> {
    using options = O;
    using value = T;
};

// A value that does not read is a broken invariant of the table (the parser checked it by
// its value type): an internal fault, not a usage error.
[[noreturn]] void bad_stored_value(std::string_view value);

template <class T>
T convert(const std::vector<std::string>& values) {
    const std::string& text = values.front();
    if constexpr (std::is_same_v<T, bool>) {
        return text == "true";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        auto v = parse_unsigned(text);
        if (!v) bad_stored_value(text);
        return *v;
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        auto v = parse_port_number(text);
        if (!v) bad_stored_value(text);
        return *v;
    } else {
        static_assert(std::is_same_v<T, Shell>, "no command-line reading for this member type");
        auto v = parse_shell(text);
        if (!v) bad_stored_value(text);
        return *v;
    }
}

template <auto Member>
void store(void* options, const std::vector<std::string>& values) {
    using Traits = member_traits<decltype(Member)>;
    using T = typename Traits::value;
    auto& target = static_cast<typename Traits::options*>(options)->*Member;
    if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        target = values;
    } else if (values.empty()) {
        return;
    } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
        target = convert<typename T::value_type>(values);  // std::optional<...>
    } else {
        target = convert<T>(values);
    }
}

}  // namespace detail

// `--long <VALUE>` (and `-s` when short_name is set) filling `Member`.
template <auto Member>
constexpr ArgSpec option(std::string_view long_name, std::string_view value_name, ValueType type,
                         std::string_view help, ArgSpec extra = {}) {
    extra.id = long_name;
    extra.long_name = long_name;
    extra.value_name = value_name;
    extra.type = type;
    extra.help = help;
    extra.store = &detail::store<Member>;
    return extra;
}

// `--long` without a value, filling a bool `Member`.
template <auto Member>
constexpr ArgSpec flag(std::string_view long_name, std::string_view help, ArgSpec extra = {}) {
    static_assert(std::is_same_v<typename detail::member_traits<decltype(Member)>::value, bool>);
    extra.id = long_name;
    extra.long_name = long_name;
    extra.type = ValueType::Flag;
    extra.help = help;
    extra.store = &detail::store<Member>;
    return extra;
}

// A positional, matched in declaration order; required unless its member is optional.
template <auto Member>
constexpr ArgSpec positional(std::string_view id, std::string_view value_name, ValueType type,
                             std::string_view help) {
    using T = typename detail::member_traits<decltype(Member)>::value;
    ArgSpec arg;
    arg.id = id;
    arg.value_name = value_name;
    arg.type = type;
    arg.help = help;
    arg.required = !requires { typename T::value_type; }
    || std::is_same_v<T, std::string>;
    arg.store = &detail::store<Member>;
    return arg;
}

}  // namespace quarn::cli
