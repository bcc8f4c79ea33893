// Text from outside (the controller) made safe to write to a terminal: escape sequences are
// found and removed whole, so none can move the cursor, recolour or retitle the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarn::platform {

// Length in bytes of the escape sequence the text starts with; 0 when it starts with none.
// - CSI, ESC '[' or U+009B: parameter and intermediate bytes (0x20-0x3F), then a final byte
//   (0x40-0x7E).
// - OSC, ESC ']' or U+009D: everything up to and including BEL, ESC '\' or U+009C.
// - Any other ESC: intermediate bytes (0x20-0x2F), then a final byte (0x30-0x7E), so ESC x
//   and ESC ( B go whole.
// A sequence the text ends inside of runs to the end of the text, as a terminal would swallow
// it. A character that cannot continue a CSI or other sequence ends it before itself, and an
// ESC inside an OSC other than ESC '\' ends the OSC before itself: that character is read on
// its own. An ESC followed by neither is one byte long.
std::size_t escape_sequence_length(std::string_view text);

// Controller-supplied text for text output: escape sequences are removed whole; tab, line
// feed, vertical tab, form feed and carriage return become a space; every other C0/C1 control
// character, DEL and each invalid UTF-8 sequence becomes U+FFFD.
std::string sanitize_text(std::string_view text);

}  // namespace quarn::platform
