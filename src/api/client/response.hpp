// The rules every answer of the controller is judged by before its body is decoded:
// the status table, the content type, and the body as text.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "api/client/api_error.hpp"
#include "api/client/http_client.hpp"

namespace quarn {

// 200..299 passes; 401/403 give Auth, 404 NotFound, any other status Api, each with the
// body as text.
std::expected<HttpResponse, ApiError> check_status(HttpResponse response);

// The content-type header's value, or empty when absent or not tab/printable ASCII.
std::string content_type_of(const HttpResponse& response);

// True when the ASCII-lower-cased text contains "json".
bool is_json_content_type(std::string_view content_type);

// The content type up to its first ';', trimmed; "no content type" when that is empty.
std::string media_type(std::string_view content_type);

// The bytes as UTF-8 text, each invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace quarn
