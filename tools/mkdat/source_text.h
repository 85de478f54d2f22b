// source_text.h -- what the builder's text sources share: faults named by file and line, the words of a line
#pragma once

#include <string>
#include <vector>

namespace mkdat {

// Throws the fault `what` at `where` ("file:line").
[[noreturn]] void fail(const std::string& where, const std::string& what);

// The words of a line. A '#' that starts a word opens a comment; elsewhere it is text, as in the note f#4.
std::vector<std::string> words_of(const std::string& line);

}  // namespace mkdat
