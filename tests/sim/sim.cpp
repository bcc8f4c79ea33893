/*
 * Runs a local HTTP or HTTPS server that imitates a network controller for tests. Every request
 * goes through handle(), which records it and answers with a scripted fault when one matches;
 * otherwise route() picks the legacy, integration, Protect or login handler by path prefix. All
 * handlers share Impl's one shared_mutex: fixture reads take it shared, while fixture changes, the
 * request log and the fault list take it alone. Tests script faults, read the log and change
 * fixtures through Sim's methods while the server thread answers. The constructor binds a port and
 * waits until the accept loop runs; the destructor wakes delayed answers, stops the server and
 * joins its thread.
 */
#include "sim/sim.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <thread>

#include "sim/tls.hpp"

namespace quarn::sim {

namespace {

// Lower-cases ASCII letters only and passes every other byte through, so header names compare
// without regard to locale.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Decodes %XX escapes and turns '+' into a space; a '%' not followed by two hex digits is kept as
// it stands, e.g. "a%2Fb%zz" gives "a/b%zz".
std::string percent_decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            unsigned value = 0;
            // from_chars reads at most the two characters after '%'; the end check rejects a
            // single hex digit such as "%4g".
            auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
            if (ec == std::errc{} && end == text.data() + i + 3) {
                out += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        out += text[i] == '+' ? ' ' : text[i];
    }
    return out;
}

// Splits a path after its leading '/' into decoded segments, e.g. "/api/s/default/" gives api, s,
// default; decoding after the split keeps an encoded "%2F" inside its segment instead of starting
// a new one.
std::vector<std::string> split_path(std::string_view path) {
    std::vector<std::string> segments;
    // Starts at 1 to skip the leading '/'; an empty path yields no segments.
    std::size_t start = 1;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string_view::npos ? path.size() : slash;
        segments.push_back(percent_decode(path.substr(start, end - start)));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Drops only a trailing empty segment, so "/" gives none and "/a/" equals "/a", while an empty
    // segment in the middle, as in "/a//b", is kept.
    if (!segments.empty() && segments.back().empty()) segments.pop_back();
    return segments;
}

// Splits a raw query on '&' and decodes names and values; empty items from "&&" are skipped, a
// name without '=' gets an empty value, and repeated names are all kept in order.
std::vector<std::pair<std::string, std::string>> parse_query(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> params;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const auto item = query.substr(0, amp);
        const auto eq = item.find('=');
        if (!item.empty()) {
            params.emplace_back(
                percent_decode(item.substr(0, eq)),
                eq == std::string_view::npos ? std::string() : percent_decode(item.substr(eq + 1)));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return params;
}

// Returns the first value for the name, so among duplicates the earliest wins.
std::optional<std::string> param(const std::vector<std::pair<std::string, std::string>>& params,
                                 std::string_view name) {
    for (const auto& [k, v] : params) {
        if (k == name) return v;
    }
    return std::nullopt;
}

// Accepts only a whole unsigned decimal: "12x", "-1", an empty value or one too large for size_t
// all give nullopt, and callers then fall back to their default.
std::optional<std::size_t> param_number(const std::vector<std::pair<std::string, std::string>>& params,
                                        std::string_view name) {
    auto text = param(params, name);
    if (!text) return std::nullopt;
    std::size_t value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc{} || end != text->data() + text->size()) return std::nullopt;
    return value;
}

// Drops ':' and '-' and lower-cases, so "AA-BB-CC" and "aa:bb:cc" both become "aabbcc" and compare
// equal.
std::string normalize_mac(std::string_view mac) {
    std::string out;
    for (char c : mac) {
        if (c != ':' && c != '-') out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

// Compact output; invalid UTF-8 in fixture strings is replaced rather than making dump throw.
std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The legacy API's envelope: meta.rc is "ok" or "error", and data is always present, an empty
// array on errors.
Json legacy_ok(Json data) { return {{"meta", {{"rc", "ok"}}}, {"data", std::move(data)}}; }
Json legacy_error(std::string_view msg) {
    return {{"meta", {{"rc", "error"}, {"msg", msg}}}, {"data", Json::array()}};
}

const char* console_page =
    "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Quarn OS</title></head>"
    "<body><div id=\"root\"></div><script src=\"/assets/app.js\"></script></body></html>";

// One endpoint's answer before it is written to httplib's response; an empty content_type makes
// handle() send the body with no Content-Type header.
struct Answer {
    int status = 200;
    std::string body;
    std::string content_type = "application/json; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
};

Answer json_answer(int status, const Json& value) {
    return {status, dump(value), "application/json; charset=utf-8", {}};
}

// Builds the integration API's error object; only status, name and message vary, while code,
// requestPath, requestId and timestamp are the same fixed text on every call.
Answer integration_error(int status, std::string_view name, std::string_view message) {
    return json_answer(status, {{"statusCode", status},
                                {"statusName", name},
                                {"code", "api.request.invalid"},
                                {"message", message},
                                {"timestamp", "2025-12-06T05:46:40Z"},
                                {"requestPath", "/integration"},
                                {"requestId", "5a17c0de-0000-4000-8000-000000000000"}});
}

// The answer to a missing or wrong API key and to a direct Protect request without the session
// cookie.
Answer unauthorized() { return json_answer(401, {{"error", {{"code", 401}, {"message", "Unauthorized"}}}}); }

}  // namespace

// Lower-cases the wanted name because handle() stores header names lower-cased; returns the first
// header of that name.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    const std::string wanted = lower(name);
    for (const auto& [k, v] : headers) {
        if (k == wanted) return v;
    }
    return std::nullopt;
}

// Replaces only status, body and content type; times stays -1, so the fault answers every matching
// request until the faults are cleared.
Fault Fault::status_with(int status, std::string body, std::string content_type) {
    Fault f;
    f.status = status;
    f.body = std::move(body);
    f.content_type = std::move(content_type);
    return f;
}

// Body and content type are fixed, the target goes into a Location header, and the status is left
// to the caller, e.g. 301 or 302.
Fault Fault::redirect(int status, std::string location) {
    Fault f;
    f.status = status;
    f.content_type = "text/plain";
    f.body = "Redirecting";
    f.headers.emplace_back("Location", std::move(location));
    return f;
}

// Status stays 200 and the body is "{}", which handle() sends once the delay has passed.
Fault Fault::slow(std::chrono::milliseconds delay) {
    Fault f;
    f.delay = delay;
    f.body = "{}";
    return f;
}

// The fixtures' lock for one request: shared for a read, alone for a change.
class FixtureLock {
  public:
    // Remembers which kind of lock it took so the destructor releases that same kind; copying is
    // deleted so the lock is released once.
    FixtureLock(std::shared_mutex& mutex, bool exclusive) : mutex_(mutex), exclusive_(exclusive) {
        exclusive_ ? mutex_.lock() : mutex_.lock_shared();
    }
    ~FixtureLock() { exclusive_ ? mutex_.unlock() : mutex_.unlock_shared(); }
    FixtureLock(const FixtureLock&) = delete;
    FixtureLock& operator=(const FixtureLock&) = delete;

  private:
    std::shared_mutex& mutex_;
    bool exclusive_;
};

// Holds the server, its thread, the fixed session values and all state the handlers share; the
// lambdas given to httplib keep a raw pointer to it, which stays valid because ~Sim joins the
// server thread before impl_ is destroyed.
struct Sim::Impl {
    SimOptions options;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    // Every login hands out this same token, and protect_direct looks for it in the TOKEN cookie.
    std::string token = "eyJhbGciOiJIUzI1NiJ9.c2ltLXNlc3Npb24.c2lnbmF0dXJl";
    std::string csrf = "2f0c1d4e-5a6b-4c7d-8e9f-0a1b2c3d4e5f";

    // Reads of the fixtures share it, so concurrent GETs are served side by side as a real
    // controller would; changes, the log and the faults take it alone.
    mutable std::shared_mutex mutex;
    // Wakes a delayed answer in handle() early; stopping is read and written under mutex, so a
    // wait that starts after ~Sim has set it returns at once.
    std::condition_variable_any stopping_cv;
    bool stopping = false;
    Fixtures fixtures;
    std::vector<RecordedRequest> log;
    // A fault together with the method and raw path it matches, kept in the order scripted.
    struct ScriptedFault {
        std::string method, path;
        Fault fault;
    };
    std::vector<ScriptedFault> faults;

    void handle(const httplib::Request& req, httplib::Response& res);
    std::optional<Fault> take_fault(const RecordedRequest& request);
    Answer route(const RecordedRequest& request);
    Answer legacy(const RecordedRequest& request, const std::vector<std::string>& rest);
    Answer integration(const RecordedRequest& request, const std::vector<std::string>& rest);
    Answer protect_integration(const RecordedRequest& request, const std::vector<std::string>& rest);
    Answer protect_direct(const RecordedRequest& request, const std::vector<std::string>& rest);
    Answer login(const RecordedRequest& request);
};

// Walks the faults newest first and returns a copy of the first that matches and still has uses
// left; a fault path containing '?' is compared with the whole target, any other with the path
// alone. Example: a fault with times 2 answers two requests, then reaches 0 and is skipped, so an
// older fault or the route answers; times -1 is never counted down.
std::optional<Fault> Sim::Impl::take_fault(const RecordedRequest& request) {
    std::lock_guard lock(mutex);
    for (auto it = faults.rbegin(); it != faults.rend(); ++it) {
        const bool method_ok = it->method == "*" || it->method == request.method;
        const bool path_ok =
            it->path.find('?') == std::string::npos ? it->path == request.path : it->path == request.target;
        if (!method_ok || !path_ok || it->fault.times == 0) continue;
        if (it->fault.times > 0) --it->fault.times;
        return it->fault;
    }
    return std::nullopt;
}

// Whether the request being answered on this thread reached handle(); httplib answers what
// it cannot read as a request without calling a handler.
thread_local bool request_handled = false;

// Records the request, then answers from a matching fault or from route(); the fault check comes
// first, so a fault answers even without an API key. The answer is then written in one of three
// ways: endless chunks, a cut or mis-announced body, or plain content.
void Sim::Impl::handle(const httplib::Request& req, httplib::Response& res) {
    // Tells the logger, which runs later on this same thread, that a handler made this answer, so
    // it is not logged again as malformed.
    request_handled = true;
    RecordedRequest request;
    request.method = req.method;
    request.target = req.target;
    const auto question = req.target.find('?');
    // path and query stay percent-encoded, so faults and requests_to compare raw text.
    request.path = req.target.substr(0, question);
    request.query = question == std::string::npos ? std::string() : req.target.substr(question + 1);
    for (const auto& [name, value] : req.headers) {
        const std::string key = lower(name);
        // httplib adds these itself; they were not sent.
        if (key == "remote_addr" || key == "remote_port" || key == "local_addr" || key == "local_port")
            continue;
        request.headers.emplace_back(key, value);
    }
    request.body = req.body;
    {
        // The request is logged before any fault or route, so even requests that end in a dropped
        // connection appear in the log.
        std::lock_guard lock(mutex);
        log.push_back(request);
    }

    Answer answer;
    std::chrono::milliseconds delay{0};
    std::optional<std::size_t> truncate_at, announced_length;
    bool endless = false;
    // take_fault locks on its own; the copy it returns is used after that lock is released.
    if (auto fault = take_fault(request)) {
        answer.status = fault->status;
        answer.body = fault->body;
        answer.content_type = fault->content_type;
        answer.headers = fault->headers;
        delay = fault->delay;
        truncate_at = fault->truncate_at;
        announced_length = fault->announced_length;
        endless = fault->endless;
    } else {
        answer = route(request);
    }

    // wait_for releases the mutex while it waits, so other requests and test calls go on; the
    // predicate ends the wait early once ~Sim sets stopping.
    if (delay.count() > 0) {
        std::unique_lock lock(mutex);
        stopping_cv.wait_for(lock, delay, [this] { return stopping; });
    }
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) res.headers.emplace(name, value);
    // Content providers need a type, so an empty one becomes application/octet-stream on those two
    // paths.
    const std::string provided_type =
        answer.content_type.empty() ? "application/octet-stream" : answer.content_type;
    if (endless) {
        // The body is shared with the provider because httplib calls it after handle() returns; an
        // empty body becomes one space so every write sends at least one byte.
        auto body = std::make_shared<std::string>(answer.body.empty() ? std::string(" ") : answer.body);
        res.set_chunked_content_provider(provided_type, [body](std::size_t, httplib::DataSink& sink) {
            return sink.write(body->data(), body->size());  // until the client hangs up
        });
        return;
    }
    if (truncate_at || announced_length) {
        auto body = std::make_shared<std::string>(answer.body);
        // cut is clamped to the body: with a 100-byte body, truncate_at 40 announces 100 and sends
        // 40, announced_length 150 alone sends all 100 under a Content-Length of 150, and
        // truncate_at 500 sends all 100.
        const std::size_t cut = std::min(truncate_at.value_or(body->size()), body->size());
        res.set_content_provider(announced_length.value_or(body->size()), provided_type,
                                 [body, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // The provider's first call writes the bytes up to cut and
                                     // returns false, so httplib stops the body there instead of
                                     // asking for more.
                                     if (offset < cut) sink.write(body->data() + offset, cut - offset);
                                     return false;  // break the connection mid-body
                                 });
        return;
    }
    // set_content always sets a Content-Type header, so assigning the body directly is how an
    // empty content_type sends none.
    if (answer.content_type.empty()) {
        res.body = answer.body;
    } else {
        res.set_content(answer.body, answer.content_type);
    }
}

// Dispatches on decoded path segments, and the order of checks decides which authentication
// applies: the Protect-off page, the login and the cookie-based direct Protect API come before the
// API key check, and everything after it needs x-api-key.
Answer Sim::Impl::route(const RecordedRequest& request) {
    const auto segments = split_path(request.path);
    auto starts = [&segments](std::initializer_list<std::string_view> prefix) {
        if (segments.size() < prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), segments.begin());
    };
    auto rest_after = [&segments](std::size_t n) {
        return std::vector<std::string>(segments.begin() + static_cast<std::ptrdiff_t>(n), segments.end());
    };

    // With protect off, every path under /proxy/protect, its API paths included, gets the
    // console's HTML page.
    if (!options.protect && starts({"proxy", "protect"}))
        return {200, console_page, "text/html; charset=utf-8", {}};
    if (segments == std::vector<std::string>{"api", "auth", "login"}) {
        if (request.method != "POST")
            return integration_error(405, "METHOD_NOT_ALLOWED", "Method not allowed");
        return login(request);
    }
    if (starts({"proxy", "protect", "api"})) return protect_direct(request, rest_after(3));

    // A missing header is nullopt, which never equals the key, so it is rejected just as a wrong
    // one is.
    if (request.header("x-api-key") != options.api_key) return unauthorized();

    if (segments == std::vector<std::string>{"api", "system"} && request.method == "GET") {
        std::shared_lock lock(mutex);
        return json_answer(200, fixtures.system);
    }
    // Only the site name "default" is known; a path ending at "/proxy/network/api/s" has no site
    // segment and falls through to the 404 at the end.
    if (starts({"proxy", "network", "api", "s"}) && segments.size() > 4) {
        if (segments[4] != "default") return json_answer(400, legacy_error("api.err.NoSiteContext"));
        return legacy(request, rest_after(5));
    }
    if (starts({"proxy", "network", "integration", "v1"})) return integration(request, rest_after(4));
    if (starts({"proxy", "protect", "integration", "v1"})) return protect_integration(request, rest_after(4));
    return integration_error(404, "NOT_FOUND", "Not found");
}

// Serves the legacy API below /proxy/network/api/s/default: GETs read fixed lists, POST cmd/stamgr
// and cmd/devmgr change station and device state, and rest/user updates or creates users. Non-GET
// requests hold the lock alone because they may change fixtures.
Answer Sim::Impl::legacy(const RecordedRequest& request, const std::vector<std::string>& rest) {
    const auto params = parse_query(request.query);
    const auto path = [&rest] {
        std::string joined;
        for (const auto& s : rest) joined += "/" + s;
        return joined;
    }();
    FixtureLock lock(mutex, request.method != "GET");
    if (request.method == "GET") {
        if (path == "/stat/sta") return json_answer(200, legacy_ok(fixtures.stations));
        if (path == "/stat/device") return json_answer(200, legacy_ok(fixtures.legacy_devices));
        if (path == "/stat/health") return json_answer(200, legacy_ok(fixtures.health));
        if (path == "/stat/sysinfo") return json_answer(200, legacy_ok(fixtures.sysinfo));
        if (path == "/rest/portforward") return json_answer(200, legacy_ok(fixtures.port_forwards));
        if (path == "/rest/networkconf") return json_answer(200, legacy_ok(fixtures.network_configs));
        if (path == "/rest/alarm") return json_answer(200, legacy_ok(fixtures.alarms));
        if (path == "/stat/event") {
            // Events are served from the front of the list, which is newest first; without a
            // readable _limit up to 3000 are sent, and _limit=10 gives the ten newest.
            const std::size_t limit = param_number(params, "_limit").value_or(3000);
            Json data = Json::array();
            for (std::size_t i = 0; i < fixtures.events.size() && i < limit; ++i)
                data.push_back(fixtures.events[i]);
            return json_answer(200, legacy_ok(std::move(data)));
        }
    }
    Json body;
    // Any POST or PUT needs a JSON object body, checked before the path, so a bad body gets 400
    // InvalidPayload even at a path that would otherwise give 404; other methods keep a null body.
    if (request.method == "POST" || request.method == "PUT") {
        body = Json::parse(request.body, nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return json_answer(400, legacy_error("api.err.InvalidPayload"));
    }
    if (request.method == "POST" && rest.size() == 2 && rest[0] == "cmd") {
        const std::string manager = rest[1];
        const std::string cmd = body.value("cmd", "");
        const std::string mac = normalize_mac(body.value("mac", ""));
        // The command is checked before the MAC, so an unknown command is reported even when the
        // station is unknown too; a missing cmd reads as empty and matches no command.
        if (manager == "stamgr") {
            if (cmd != "kick-sta" && cmd != "block-sta" && cmd != "unblock-sta") {
                return json_answer(400, legacy_error("api.err.UnknownCommand"));
            }
            // Stations match by normalized MAC, so any case and separator work; kick-sta changes
            // nothing and answers empty data, while block and unblock answer the updated station.
            for (auto& station : fixtures.stations) {
                if (normalize_mac(station.value("mac", "")) != mac) continue;
                if (cmd == "block-sta") station["blocked"] = true;
                if (cmd == "unblock-sta") station["blocked"] = false;
                return json_answer(200,
                                   legacy_ok(cmd == "kick-sta" ? Json::array() : Json::array({station})));
            }
            return json_answer(400, legacy_error("api.err.UnknownStation"));
        }
        if (manager == "devmgr") {
            static const std::vector<std::string> commands = {"restart", "upgrade", "set-locate",
                                                              "unset-locate", "power-cycle"};
            if (std::find(commands.begin(), commands.end(), cmd) == commands.end()) {
                return json_answer(400, legacy_error("api.err.UnknownCommand"));
            }
            for (auto& device : fixtures.legacy_devices) {
                if (normalize_mac(device.value("mac", "")) != mac) continue;
                // power-cycle needs a numeric port_idx naming a port of this device whose port_poe
                // is true; a missing, non-numeric or non-PoE port gives InvalidTargetPort and
                // changes nothing.
                if (cmd == "power-cycle") {
                    const auto index = body.value("port_idx", Json(nullptr));
                    bool found = false;
                    for (const auto& port : device.value("port_table", Json::array())) {
                        found =
                            found || (index.is_number() && port.value("port_idx", 0) == index.get<int>() &&
                                      port.value("port_poe", false));
                    }
                    if (!found) return json_answer(400, legacy_error("api.err.InvalidTargetPort"));
                }
                // Only the locate commands change the fixture; restart, upgrade and a valid
                // power-cycle just answer ok with empty data.
                if (cmd == "set-locate") device["locating"] = true;
                if (cmd == "unset-locate") device["locating"] = false;
                return json_answer(200, legacy_ok(Json::array()));
            }
            return json_answer(400, legacy_error("api.err.UnknownDevice"));
        }
        return integration_error(404, "NOT_FOUND", "Not found");
    }
    if (!rest.empty() && rest[0] == "rest" && rest.size() >= 2 && rest[1] == "user") {
        // PUT rest/user/<_id> copies every top-level key of the body onto the matching station,
        // overwriting existing keys; an unknown _id gives 404.
        if (request.method == "PUT" && rest.size() == 3) {
            for (auto& station : fixtures.stations) {
                if (station.value("_id", "") != rest[2]) continue;
                for (const auto& [k, v] : body.items()) station[k] = v;
                return json_answer(200, legacy_ok(Json::array({station})));
            }
            return json_answer(404, legacy_error("api.err.NotFound"));
        }
        // POST rest/user echoes the body with a fixed _id and stores nothing, so every created
        // user gets the same id.
        if (request.method == "POST" && rest.size() == 2) {
            Json user = body;
            user["_id"] = "65ffffff0000000000000001";
            return json_answer(200, legacy_ok(Json::array({user})));
        }
    }
    return integration_error(404, "NOT_FOUND", "Not found");
}

// Serves the integration API's paged lists and accepts only GET. Pages are cut from the fixture
// arrays: offset 30 with the default limit 25 over 40 clients returns items 30 to 39 with count 10
// and totalCount 40, and an offset past the end gives an empty page.
Answer Sim::Impl::integration(const RecordedRequest& request, const std::vector<std::string>& rest) {
    if (request.method != "GET") return integration_error(405, "METHOD_NOT_ALLOWED", "Method not allowed");
    const auto params = parse_query(request.query);
    const std::size_t offset = param_number(params, "offset").value_or(0);
    // The limit defaults to 25 and is capped at 200, so limit=1000 pages by 200 and echoes 200 in
    // the answer.
    const std::size_t limit = std::min<std::size_t>(param_number(params, "limit").value_or(25), 200);
    auto page = [&](const Json& all) {
        Json data = Json::array();
        for (std::size_t i = offset; i < all.size() && i < offset + limit; ++i) data.push_back(all[i]);
        const std::size_t count = data.size();
        return json_answer(200, {{"offset", offset},
                                 {"limit", limit},
                                 {"count", count},
                                 {"totalCount", all.size()},
                                 {"data", std::move(data)}});
    };
    // Always a shared lock here, since every other method has already returned above.
    FixtureLock lock(mutex, request.method != "GET");
    if (rest == std::vector<std::string>{"sites"}) return page(fixtures.sites);
    // Site-scoped lists need the generated site_id; any other id gives 404 Site not found, and an
    // unknown list name falls through to the general 404.
    if (rest.size() == 3 && rest[0] == "sites") {
        if (rest[1] != fixtures.site_id) return integration_error(404, "NOT_FOUND", "Site not found");
        if (rest[2] == "devices") return page(fixtures.devices);
        if (rest[2] == "clients") return page(fixtures.clients);
        if (rest[2] == "networks") return page(fixtures.networks);
    }
    return integration_error(404, "NOT_FOUND", "Not found");
}

// Serves Protect's integration cameras and their RTSPS streams; POST and DELETE change
// fixtures.rtsps and so take the lock alone.
Answer Sim::Impl::protect_integration(const RecordedRequest& request, const std::vector<std::string>& rest) {
    FixtureLock lock(mutex, request.method != "GET");
    if (rest.empty() || rest[0] != "cameras") return integration_error(404, "NOT_FOUND", "Not found");
    if (rest.size() == 1 && request.method == "GET") return json_answer(200, fixtures.cameras);
    const Json* camera = nullptr;
    if (rest.size() >= 2) {
        // If ids repeat, the last camera with that id is the one used.
        for (const auto& c : fixtures.cameras) {
            if (c.value("id", "") == rest[1]) camera = &c;
        }
    }
    if (camera == nullptr) {
        return json_answer(404, {{"error", "NotFound"}, {"name", "NOT_FOUND"}, {"entity", "camera"}});
    }
    const std::string id = rest[1];
    if (rest.size() == 2 && request.method == "GET") return json_answer(200, *camera);
    if (rest.size() == 3 && rest[2] == "rtsps-stream") {
        Json& streams = fixtures.rtsps[id];
        if (request.method == "GET") return json_answer(200, streams);
        if (request.method == "POST") {
            const Json body = Json::parse(request.body, nullptr, false);
            if (body.is_discarded() || !body.contains("qualities") || !body["qualities"].is_array()) {
                return json_answer(400, {{"error", "BadRequest"}, {"message", "qualities must be an array"}});
            }
            // Each requested quality must already be a key of the camera's stream map; it is then
            // set to a URL built from the camera id and the quality name.
            for (const auto& quality : body["qualities"]) {
                if (!quality.is_string() || !streams.contains(quality.get<std::string>())) {
                    return json_answer(400, {{"error", "BadRequest"}, {"message", "unknown quality"}});
                }
                streams[quality.get<std::string>()] =
                    "rtsps://10.0.0.1:7441/" + id + "_" + quality.get<std::string>() + "?enableSrtp";
            }
            return json_answer(200, streams);
        }
        if (request.method == "DELETE") {
            // Qualities come as repeated qualities= query parameters; each known one is set to
            // null and unknown ones are ignored. The 204 has an empty content type, so it carries
            // no Content-Type header and no body.
            for (const auto& [k, v] : parse_query(request.query)) {
                if (k == "qualities" && streams.contains(v)) streams[v] = nullptr;
            }
            return {204, "", "", {}};
        }
    }
    return integration_error(404, "NOT_FOUND", "Not found");
}

// Serves Protect's direct camera API, which takes the session cookie from login instead of the API
// key; only GET of the camera list or of one camera by id is answered.
Answer Sim::Impl::protect_direct(const RecordedRequest& request, const std::vector<std::string>& rest) {
    const auto cookie = request.header("cookie").value_or("");
    // A substring check: the cookie header only has to contain TOKEN= followed by the token,
    // alongside any other cookies.
    if (cookie.find("TOKEN=" + token) == std::string::npos) return unauthorized();
    FixtureLock lock(mutex, request.method != "GET");
    if (request.method == "GET" && !rest.empty() && rest[0] == "cameras") {
        if (rest.size() == 1) return json_answer(200, fixtures.cameras_full);
        if (rest.size() == 2) {
            for (const auto& c : fixtures.cameras_full) {
                if (c.value("id", "") == rest[1]) return json_answer(200, c);
            }
            return json_answer(404, {{"error", "NotFound"}, {"name", "NOT_FOUND"}});
        }
    }
    return integration_error(404, "NOT_FOUND", "Not found");
}

// Checks the JSON body's username and password against the options, a missing field reading as
// empty. On success it sets the TOKEN cookie and the X-Csrf-Token header, both fixed, so every
// login hands out the same session.
Answer Sim::Impl::login(const RecordedRequest& request) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return json_answer(400, {{"error", "Bad request"}});
    if (body.value("username", "") != options.username || body.value("password", "") != options.password) {
        return json_answer(401, {{"code", "AUTHENTICATION_FAILED_INVALID_CREDENTIALS"},
                                 {"message", "Invalid username or password"},
                                 {"level", "debug"}});
    }
    Answer answer = json_answer(200, {{"unique_id", "5a17c0de-0000-4000-8000-00000000000a"},
                                      {"username", options.username},
                                      {"isOwner", true},
                                      {"deviceToken", nullptr}});
    answer.headers.emplace_back("Set-Cookie", "TOKEN=" + token + "; path=/; samesite=none; secure; httponly");
    answer.headers.emplace_back("X-Csrf-Token", csrf);
    return answer;
}

Sim::Sim(SimOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->fixtures = Fixtures::generate(impl_->options.sizes);
    if (impl_->options.https) {
        SelfSigned tls = make_self_signed();
        impl_->server = std::make_unique<httplib::SSLServer>(tls.certificate.get(), tls.key.get());
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    auto& server = *impl_->server;
    if (!server.is_valid()) throw std::runtime_error("the simulated controller cannot start");
    server.set_tcp_nodelay(true);
    server.set_keep_alive_timeout(impl_->options.keep_alive_seconds);
    server.set_keep_alive_max_count(100000);
    // With one worker thread, a kept-alive connection holds it until the client closes or
    // keep_alive_seconds pass, so a second connection waits.
    if (impl_->options.one_connection) server.new_task_queue = [] { return new httplib::ThreadPool(1); };
    auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        impl->handle(req, res);
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Delete(".*", handler);
    server.Patch(".*", handler);
    // Every answer passes here, also httplib's own 400 to bytes that were no request.
    server.set_logger([impl = impl_.get()](const httplib::Request& req, const httplib::Response&) {
        // request_handled is thread_local and the logger runs on the thread that answered, so
        // false here means httplib answered without calling handle(); exchange resets the flag for
        // the thread's next request.
        if (std::exchange(request_handled, false)) return;
        // A malformed entry has only the method and target httplib could read; path, headers and
        // body stay empty.
        RecordedRequest garbage;
        garbage.method = req.method;
        garbage.target = req.target;
        garbage.malformed = true;
        std::lock_guard lock(impl->mutex);
        impl->log.push_back(std::move(garbage));
    });
    // A fixed port that cannot be bound throws; port 0 asks for any free port, whose number is
    // kept for url().
    if (impl_->options.port > 0) {
        if (!server.bind_to_port("127.0.0.1", impl_->options.port)) {
            throw std::runtime_error("the simulated controller cannot bind its port");
        }
        impl_->port = impl_->options.port;
    } else {
        impl_->port = server.bind_to_any_port("127.0.0.1");
        if (impl_->port <= 0) throw std::runtime_error("the simulated controller cannot bind a port");
    }
    // ended lets the wait below stop if listen_after_bind returns at once, as on failure, instead
    // of looping forever.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    impl_->thread = std::thread([&server, ended] {
        server.listen_after_bind();
        *ended = true;
    });
    // stop() is a no-op until the accept loop runs, so a quickly destroyed sim would hang.
    while (!server.is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Sets stopping under the mutex and notifies before stop(), so delayed answers end and their
// worker threads can finish; join then waits for the accept loop before Impl is destroyed.
Sim::~Sim() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopping_cv.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string Sim::url() const {
    return (impl_->options.https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(impl_->port);
}
int Sim::port() const { return impl_->port; }
const SimOptions& Sim::options() const { return impl_->options; }

// Appends, so a later fault for the same method and path takes precedence over older ones until
// the faults are cleared.
void Sim::fault(std::string method, std::string path, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back({std::move(method), std::move(path), std::move(fault)});
}

void Sim::clear_faults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

// Returns a copy of the log taken under the lock, so the server can keep appending while the test
// reads.
std::vector<RecordedRequest> Sim::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

// Compares the raw, still-encoded path exactly, without the query; malformed entries have an empty
// path and match only an empty argument.
std::vector<RecordedRequest> Sim::requests_to(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<RecordedRequest> out;
    for (const auto& r : impl_->log) {
        if (r.path == path) out.push_back(r);
    }
    return out;
}

void Sim::clear_requests() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

// Runs change with the lock held alone, so no request sees the fixtures halfway through a change;
// change must not call other Sim methods that lock, as std::shared_mutex is not recursive.
void Sim::with_fixtures(const std::function<void(Fixtures&)>& change) {
    std::lock_guard lock(impl_->mutex);
    change(impl_->fixtures);
}

const std::string& Sim::token() const { return impl_->token; }
const std::string& Sim::csrf_token() const { return impl_->csrf; }

}  // namespace quarn::sim
