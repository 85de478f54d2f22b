// gif_file.h -- a looping GIF animation of palette pictures, written frame by frame through giflib
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct GifFileType;

namespace picture {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
};

using Palette256 = std::array<Rgb8, 256>;

// Each frame is stored as the rectangle that changed since the one before, with the pixels that
// stayed the same made transparent, so a mostly still picture costs little. Frames the same as the
// one before only lengthen it. Throws std::runtime_error with giflib's reason on any failure.
class GifAnimation {
public:
    GifAnimation(const std::string& path, int width, int height, const Palette256& palette);
    // Into the open file `fd`, which the animation takes over and closes.
    GifAnimation(int fd, int width, int height, const Palette256& palette);
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // `pixels`: width x height palette indices, rows top to bottom, shown for `delay_cs` hundredths.
    void add_frame(std::span<const uint8_t> pixels, int delay_cs);

    // Writes the last frame and the file's end; the destructor does it too but cannot report a fault.
    void close();

    int frames_written() const { return frames_; }

private:
    void write_pending();
    void fail(const char* what, int error);

    GifFileType* gif_ = nullptr;
    int width_, height_;
    std::vector<uint8_t> shown_;    // the picture a viewer shows after the frames written so far
    std::vector<uint8_t> pending_;  // the newest frame, held until its whole delay is known
    int pending_delay_ = 0;
    bool has_pending_ = false;
    int frames_ = 0;
};

// A GIF file read back as whole pictures, each as a viewer shows it after drawing that frame.
struct GifPictures {
    int width = 0, height = 0;
    Palette256 palette{};
    bool loops = false;                       // the loop-for-ever block is there
    std::vector<std::vector<uint8_t>> frames;  // width x height palette indices each
    std::vector<int> delays_cs;
};

// For checking what was written; throws std::runtime_error with giflib's reason.
GifPictures decode_gif(const std::string& path);

}  // namespace picture
