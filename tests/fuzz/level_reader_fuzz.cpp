// level_reader_fuzz.cpp -- the level reader on any bytes: an accepted file re-encodes to the same bytes,
// a refused one leaves the model as it was
#include "level/level_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The reader takes a path, so each input goes through one private file, rewritten each time.
const std::string& scratch() {
    static const std::string path = [] {
        char name[] = "/tmp/level_reader_fuzz.XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(scratch().c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    static level::Image model;
    model.fill(7);  // a model no file holds, to see whether a refusal touched it
    const level::Status st = level::read_file(scratch().c_str(), model);
    if (!st.ok) {
        for (int32_t w : model)
            if (w != 7) std::abort();
        if (st.text.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    static unsigned char again[level::file_bytes];
    level::encode(model, again);
    if (size != sizeof again || std::memcmp(again, data, size) != 0) std::abort();
    if (!level::validate(model).ok) std::abort();
    return 0;
}
