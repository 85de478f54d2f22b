// text.h -- telling text from other bytes, and echoing outside text in a message without harm
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace level {

// How many bytes the well-formed UTF-8 character at the start of `bytes` takes (1 for ASCII);
// 0 when it is not one (a stray, overlong or cut-short sequence, a surrogate, beyond U+10FFFF).
std::size_t utf8_length(std::string_view bytes);

// True when `bytes` is text a person wrote: well-formed UTF-8 with no control character but tab,
// line feed and carriage return. Otherwise false, with `bad` the offset of the first fault.
bool is_text(std::string_view bytes, std::size_t& bad);

// `text` as a message may show it: control characters and bytes that are not UTF-8 written as \xNN,
// and anything beyond about `limit` characters left off with "..." after it. A file's bytes can then
// neither drive the terminal nor flood it.
std::string shown(std::string_view text, std::size_t limit = 60);

}  // namespace level
