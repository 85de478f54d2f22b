// source_text.cpp -- what the builder's text sources share: faults named by file and line, the words of a line
#include "source_text.h"

#include <sstream>
#include <stdexcept>

namespace mkdat {

void fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}

}  // namespace mkdat
