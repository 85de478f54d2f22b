// text.cpp -- UTF-8 checks and the escaped, shortened echo of outside text in messages
#include "level/text.h"

#include <cstdio>

namespace level {

namespace {

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

// The character that `length` bytes of well-formed UTF-8 at the start of `bytes` encode.
char32_t decode(std::string_view bytes, std::size_t length) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (length == 1) return b(0);
    char32_t c = b(0) & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (b(i) & 0x3f);
    return c;
}

}  // namespace

std::size_t utf8_length(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const unsigned char lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;  // a continuation byte, or a lead byte no character uses
    }
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xc0) != 0x80) return 0;
    const char32_t c = decode(bytes, length);
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;
    return length;
}

bool is_text(std::string_view bytes, std::size_t& bad) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = utf8_length(bytes.substr(at));
        const char c = bytes[at];
        if (n == 0 || (is_control(decode(bytes.substr(at), n)) && c != '\t' && c != '\n' && c != '\r')) {
            bad = at;
            return false;
        }
        at += n;
    }
    return true;
}

std::string shown(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (characters >= limit) {
            out += "...";
            break;
        }
        const std::size_t n = utf8_length(text.substr(at));
        if (n == 0 || is_control(decode(text.substr(at), n))) {
            // Each byte of a bad sequence or a control character by itself, as \xNN.
            const std::size_t bytes = n == 0 ? 1 : n;
            for (std::size_t i = 0; i < bytes; ++i) {
                char code[5];
                std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(text[at + i]));
                out += code;
            }
            at += bytes;
        } else {
            out.append(text.substr(at, n));
            at += n;
        }
        ++characters;
    }
    return out;
}

}  // namespace level
