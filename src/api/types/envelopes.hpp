// The envelopes of the controller's answers and the integration site record:
//   PaginatedResponse<T>  a page of an integration list: total_count ("totalCount") and data.
//   LegacyResponse<T>     every legacy answer: meta (LegacyMeta: rc, msg) and data.
//   CompactLegacyResponse<List>  the same with its list kept compactly.
//   Site                  an integration site; only its id is kept.
// Read a body with read_document<PaginatedResponse<Site>>(body) and the like.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "api/types/record.hpp"

namespace quarn::api {

template <class T>
struct PaginatedResponse {
    std::uint64_t total_count = 0;
    std::vector<T> data;
};

template <class T>
struct RecordInfo<PaginatedResponse<T>> {
    static constexpr std::string_view name = "PaginatedResponse";
    static constexpr auto fields = std::tuple{
        field<&PaginatedResponse<T>::total_count>("totalCount", Presence::required),
        field<&PaginatedResponse<T>::data>("data", Presence::required),
    };
};

struct LegacyMeta {
    std::string rc;                  // exactly "ok" means success
    std::optional<std::string> msg;  // the controller's error text otherwise

    bool ok() const { return rc == "ok"; }
};

template <>
struct RecordInfo<LegacyMeta> {
    static constexpr std::string_view name = "LegacyMeta";
    static constexpr auto fields = std::tuple{
        field<&LegacyMeta::rc>("rc", Presence::required),
        field<&LegacyMeta::msg>("msg", Presence::optional),
    };
};

template <class T>
struct LegacyResponse {
    LegacyMeta meta;
    std::vector<T> data;
};

template <class T>
struct RecordInfo<LegacyResponse<T>> {
    static constexpr std::string_view name = "LegacyResponse";
    static constexpr auto fields = std::tuple{
        field<&LegacyResponse<T>::meta>("meta", Presence::required),
        field<&LegacyResponse<T>::data>("data", Presence::required),
    };
};

// A legacy answer whose list is kept compactly (ListedStations, PortList); it reads as
// LegacyResponse does.
template <class List>
struct CompactLegacyResponse {
    LegacyMeta meta;
    List data;
};

template <class List>
struct RecordInfo<CompactLegacyResponse<List>> {
    static constexpr std::string_view name = "LegacyResponse";
    static constexpr auto fields = std::tuple{
        field<&CompactLegacyResponse<List>::meta>("meta", Presence::required),
        field<&CompactLegacyResponse<List>::data>("data", Presence::required),
    };
};

struct Site {
    std::string id;
};

template <>
struct RecordInfo<Site> {
    static constexpr std::string_view name = "Site";
    static constexpr auto fields = std::tuple{
        field<&Site::id>("id", Presence::required),
    };
};

inline std::size_t site_field_index(std::string_view key) { return field_index<Site>(key); }

}  // namespace quarn::api
