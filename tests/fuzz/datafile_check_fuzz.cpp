// datafile_check_fuzz.cpp -- brastok.dat's layout check on any bytes: it may refuse, it must never read past them
#include "level/datafile_structure.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that the sanitizer sees a read one byte past the end.
    const std::vector<unsigned char> bytes(data, data + size);
    const level::Status st = level::check_datafile_bytes("brastok.dat", bytes.data(), bytes.size());
    if (!st.ok && st.text.rfind("brastok.dat: ", 0) != 0) std::abort();
    return 0;
}
