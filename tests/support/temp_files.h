// temp_files.h -- scratch folders and whole-file reads and writes for the tests that use real files
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace test_files {

using Bytes = std::vector<unsigned char>;

// A fresh folder of its own under the system's temporary folder, removed with all it holds when the
// object goes. ctest runs each test as a process of its own, several at once: the name is unique.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "brastok_test") {
        std::string name = (std::filesystem::temp_directory_path() / prefix).string() + ".XXXXXX";
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder like " + name);
        path_ = name;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A fresh folder that is the current directory while the object lives, for code that opens its
// files by bare name as the programs do.
class InTempFolder : public TempFolder {
public:
    explicit InTempFolder(std::string_view prefix = "brastok_test")
        : TempFolder(prefix), was_(std::filesystem::current_path()) {
        std::filesystem::current_path(path());
    }
    ~InTempFolder() {
        std::error_code ignored;
        std::filesystem::current_path(was_, ignored);
    }

private:
    std::filesystem::path was_;
};

// The whole file; empty when it cannot be read.
inline Bytes read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the file's contents; a write that fails throws, so a test never reads back a half-made fixture.
inline void write_bytes(const std::filesystem::path& p, const void* data, std::size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) throw std::runtime_error("cannot write " + p.string());
}

inline void write_bytes(const std::filesystem::path& p, const Bytes& bytes) {
    write_bytes(p, bytes.data(), bytes.size());
}

inline void write_text(const std::filesystem::path& p, std::string_view text) {
    write_bytes(p, text.data(), text.size());
}

}  // namespace test_files
