// Fuzz target for the strict JSON reader and the record framework.
// Every body is read as any JSON value, as envelopes of several records, as a camera list and
// as a number-or-text value; each read must end with a value or an error positioned inside the
// body, never a crash. Bodies that both our reader and nlohmann::json accept must give the same
// value, and nlohmann must refuse what ours refuses for syntax (a differential check).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "api/types/records.hpp"
#include "api/types/special_kinds.hpp"

namespace {

using namespace quarn::api;

// The error must point inside the body (or at its end).
void check_position(std::string_view body, const ReadError& e) {
    std::size_t lines = 1;
    std::size_t last_line_start = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\n') {
            ++lines;
            last_line_start = i + 1;
        }
    }
    if (e.line < 1 || e.line > lines) std::abort();
    if (e.line == lines && e.column > body.size() - last_line_start) std::abort();
    if (e.message.empty()) std::abort();
}

template <class T>
void read_as(std::string_view body) {
    auto r = read_document<T>(body);
    if (!r) check_position(body, r.error());
}

void differential(std::string_view body, const ReadResult<nlohmann::json>& ours) {
    if (body.starts_with("\xEF\xBB\xBF")) return;           // nlohmann skips a byte-order mark
    if (body.find('\0') != std::string_view::npos) return;  // and stops at a NUL byte
    nlohmann::json theirs = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    const bool they_accept = !theirs.is_discarded();
    if (ours) {
        if (!they_accept) std::abort();
        if (*ours != theirs) std::abort();
        return;
    }
    const std::string& m = ours.error().message;
    if (m == "recursion limit exceeded" || m == "number out of range") return;
    if (they_accept) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    auto any = read_document<nlohmann::json>(body);
    if (!any) check_position(body, any.error());
    differential(body, any);
    read_as<PaginatedResponse<Site>>(body);
    read_as<LegacyResponse<Site>>(body);
    read_as<std::map<std::string, std::optional<std::string>>>(body);
    read_as<LegacyResponse<DeviceWithPorts>>(body);
    read_as<LegacyResponse<GatewayWanStatus>>(body);
    read_as<LegacyResponse<LegacyClient>>(body);
    read_as<PaginatedResponse<Client>>(body);
    read_as<std::vector<ProtectCameraFull>>(body);
    auto son = read_document_as<StringOrNumber>(body);
    if (!son) check_position(body, son.error());
    return 0;
}
