#pragma once
// Outside text as a message may quote it: a damaged or crafted file can hold megabytes on one
// line, control bytes and byte sequences that are no UTF-8, and none of that belongs in a log.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// At most `limit` bytes of `text`, cut between characters, with "..." after a cut. Printable
// ASCII and whole UTF-8 characters stay as they are; every other byte (controls, bytes of no
// valid UTF-8 sequence) is written \xHH, and a backslash \\, so the excerpt is always
// printable, valid UTF-8 and reads back unambiguously.
std::string excerpt(std::string_view text, std::size_t limit = 40);

// The excerpt in double quotes, as the loaders quote what they could not read.
std::string quoted(std::string_view text, std::size_t limit = 40);

// The length of the valid UTF-8 character at the start of `text`, or 0 when it starts with
// a byte that begins none (overlong forms, surrogates and values past U+10FFFF included).
std::size_t utf8CharLength(std::string_view text);

}  // namespace eng
