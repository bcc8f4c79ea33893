/*
 * Writes client rows as pretty JSON text straight into one string. RowWriter appends one object
 * member at a time: it opens the brace lazily at the first kept key and closes it in finish, so
 * skipped keys never leave a stray comma. append_client_row calls it in alphabetical key order and
 * reads each station-only field through station_value, which yields null when no legacy station is
 * paired. append_rows wraps the rows in an indented array, and client_list_envelope_json nests
 * that array at depth 1 under "items", next to limit, offset and total.
 */
#include "commands/clients_json.hpp"

#include <algorithm>
#include <charconv>

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

namespace {

// Each depth level is two spaces, so depth 2 appends four spaces.
void indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

template <class Integer>
void append_integer(std::string& out, Integer value) {
    // 24 characters hold any 64-bit integer, including the sign of the most negative value.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

// Members in the sorted key order of the row; each writes its value.
class RowWriter {
public:
    RowWriter(std::string& out, const std::optional<FieldSelection>& fields, int depth)
        : out_(out), fields_(fields), depth_(depth) {}

    bool wanted(std::string_view key) const {
        // With no selection every key is wanted; otherwise the key must appear in the selected
        // list, found by a linear search.
        return !fields_ || std::find(fields_->begin(), fields_->end(), key) != fields_->end();
    }

    void key(std::string_view name) {
        // The first member writes the opening brace and every later member writes the comma, so
        // the output stays valid whichever keys are filtered out.
        out_ += first_ ? "{\n" : ",\n";
        first_ = false;
        indent(out_, depth_ + 1);
        append_json_string(out_, name);
        out_ += ": ";
    }

    void text(std::string_view name, const std::optional<std::string>& value) {
        if (!wanted(name)) return;
        key(name);
        if (value) {
            append_json_string(out_, *value);
        } else {
            out_ += "null";
        }
    }

    template <class Integer>
    void integer(std::string_view name, const std::optional<Integer>& value) {
        if (!wanted(name)) return;
        key(name);
        if (value) {
            append_integer(out_, *value);
        } else {
            out_ += "null";
        }
    }

    void boolean(std::string_view name, std::optional<bool> value) {
        if (!wanted(name)) return;
        key(name);
        // An absent boolean, as happens when no station is paired, is written as null rather than
        // false.
        out_ += value ? (*value ? "true" : "false") : "null";
    }

    void finish() {
        // When the selection kept no key, the row is written as "{}" on one line, with no line
        // feed or indentation inside it.
        if (first_) {
            out_ += "{}";
            return;
        }
        out_ += '\n';
        indent(out_, depth_);
        out_ += '}';
    }

private:
    std::string& out_;
    const std::optional<FieldSelection>& fields_;
    int depth_;
    bool first_ = true;
};

template <class T>
std::optional<T> station_value(const std::optional<api::LegacyClient>& legacy, std::optional<T> api::LegacyClient::*member) {
    // The member pointer picks the field to read; when no station is paired the result is nullopt,
    // which is written as null.
    return legacy ? (*legacy).*member : std::nullopt;
}

void append_rows(std::string& out, std::span<const api::MergedClient> clients,
                 const std::optional<FieldSelection>& fields, int depth) {
    // An empty list is written as a compact "[]", matching how the JSON writer prints an empty
    // array.
    if (clients.empty()) {
        out += "[]";
        return;
    }
    out += '[';
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // Each row starts on its own line one level deeper than the bracket, and it is written at
        // that same depth so its closing brace lines up with its opening one.
        out += i == 0 ? "\n" : ",\n";
        indent(out, depth + 1);
        append_client_row(out, clients[i], fields, depth + 1);
    }
    out += '\n';
    indent(out, depth);
    out += ']';
}

}  // namespace

void append_client_row(std::string& out, const api::MergedClient& merged, const std::optional<FieldSelection>& fields,
                       int depth) {
    const api::Client& c = merged.client;
    const auto& s = merged.legacy;
    RowWriter row(out, fields, depth);
    row.boolean("blocked", s ? std::optional<bool>(s->blocked) : std::nullopt);
    row.text("connected_at", c.connected_at);
    row.text("ip", station_value(s, &api::LegacyClient::ip));
    // wanted is checked before the value is built, so MAC formatting and display_name run only
    // when their key is selected.
    if (row.wanted("mac"))
        row.text("mac", c.mac_address ? std::optional<std::string>(format_mac(normalize_mac(*c.mac_address))) : std::nullopt);
    if (row.wanted("name")) row.text("name", display_name(c.name, c.hostname, c.mac_address));
    row.text("network", station_value(s, &api::LegacyClient::network));
    row.integer("rx_bytes", station_value(s, &api::LegacyClient::rx_bytes));
    row.integer("signal", station_value(s, &api::LegacyClient::signal));
    row.text("ssid", station_value(s, &api::LegacyClient::essid));
    row.integer("tx_bytes", station_value(s, &api::LegacyClient::tx_bytes));
    row.text("type", c.client_type);
    row.integer("uptime", station_value(s, &api::LegacyClient::uptime));
    row.integer("vlan", station_value(s, &api::LegacyClient::vlan));
    row.finish();
}

std::string client_rows_json(std::span<const api::MergedClient> clients, const std::optional<FieldSelection>& fields) {
    std::string out;
    // 400 bytes per row is a size estimate used only to reserve space; longer rows simply make the
    // string grow.
    out.reserve(clients.size() * 400 + 2);
    append_rows(out, clients, fields, 0);
    return out;
}

std::string client_list_envelope_json(std::span<const api::MergedClient> page,
                                      const std::optional<FieldSelection>& fields, std::uint64_t limit,
                                      std::uint64_t offset, std::uint64_t total) {
    std::string out;
    out.reserve(page.size() * 400 + 80);
    // The envelope keys are written in sorted order, and the rows are nested one level deep so
    // they are indented inside the object.
    out += "{\n  \"items\": ";
    append_rows(out, page, fields, 1);
    out += ",\n  \"limit\": ";
    append_integer(out, limit);
    out += ",\n  \"offset\": ";
    append_integer(out, offset);
    out += ",\n  \"total\": ";
    append_integer(out, total);
    out += "\n}";
    return out;
}

}  // namespace quarn::commands
