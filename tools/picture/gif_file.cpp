// gif_file.cpp -- GIF animation through giflib: a global palette, a loop block, then one changed rectangle a frame
#include "tools/picture/gif_file.h"

#include <gif_lib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace picture {

namespace {

// add_frame caps a merged delay at this value, so a long run of identical frames cannot overflow
// the field.
constexpr int max_delay_cs = 65535;  // the largest delay a frame's control block holds

// The smallest rectangle holding every pixel where `a` and `b` differ; empty (w 0) when none do.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

Box changed_box(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height) {
    // The box starts inverted, so the first differing pixel sets all four bounds; if x1 is still
    // -1 afterwards, no pixel differed.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            if (a[row + std::size_t(x)] == b[row + std::size_t(x)]) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    // For example, differences at (3,5) and (6,2) give x 3, y 2, w 4, h 4.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A palette index that no pixel of `frame` inside `box` uses, to stand for "unchanged"; -1 if all are used.
int unused_index(const std::vector<uint8_t>& frame, int width, const Box& box) {
    // Indices are uint8_t, so 256 flags cover every value; the lowest unused index wins, so a box
    // using only 0 to 9 gives 10.
    std::array<bool, 256> used{};
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) used[frame[std::size_t(y) * std::size_t(width) + std::size_t(x)]] = true;
    const auto it = std::find(used.begin(), used.end(), false);
    return it == used.end() ? -1 : int(it - used.begin());
}

}  // namespace

namespace {

// Opened here rather than by giflib, which would make the file readable by its owner alone.
int open_for_gif(const std::string& path) {
    // The 0666 mode is reduced by the process umask, as for any created file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw std::runtime_error(std::strerror(errno));
    return fd;
}

}  // namespace

GifAnimation::GifAnimation(const std::string& path, int width, int height, const Palette256& palette)
    : GifAnimation(open_for_gif(path), width, height, palette) {}

GifAnimation::GifAnimation(int fd, int width, int height, const Palette256& palette) : width_(width), height_(height) {
    // The constructor owns fd, so every failure path closes it before throwing; 65535 is the most
    // the GIF 16-bit size fields hold.
    if (width < 1 || height < 1 || width > 65535 || height > 65535) {
        ::close(fd);
        throw std::runtime_error("a GIF picture is 1 to 65535 pixels each way");
    }
    int error = 0;
    // Once the handle is open, fd is closed through EGifCloseFile, in fail or in close, rather
    // than directly.
    gif_ = EGifOpenFileHandle(fd, &error);
    if (!gif_) {
        ::close(fd);
        throw std::runtime_error(GifErrorString(error));
    }
    // Marks the file as GIF89, the version that has the extension blocks written below.
    EGifSetGifVersion(gif_, true);

    std::array<GifColorType, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    if (!map) fail("cannot make the GIF palette", D_GIF_ERR_NOT_ENOUGH_MEM);
    const int put = EGifPutScreenDesc(gif_, width, height, 8, 0, map);
    // Freed straight after the put, and before fail can throw, so the map does not leak on either
    // path.
    GifFreeMapObject(map);
    if (put != GIF_OK) fail("cannot write the GIF header", gif_->Error);

    // The application block that makes viewers loop the animation for ever.
    unsigned char loop[3] = {1, 0, 0};
    // The block's data is sub-block 1 followed by a little-endian loop count of 0, which means
    // loop for ever.
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK || EGifPutExtensionBlock(gif_, 3, loop) != GIF_OK ||
        EGifPutExtensionTrailer(gif_) != GIF_OK)
        fail("cannot write the GIF loop block", gif_->Error);
}

GifAnimation::~GifAnimation() {
    // gif_ is null after close() or fail(), so there is nothing left to finish.
    if (!gif_) return;
    try {
        close();
    } catch (const std::runtime_error&) {
        // A destructor cannot report it; close() called earlier would have.
    }
}

// Always throws; it closes the handle and nulls gif_ first, so later add_frame calls report the
// file closed and the destructor does nothing.
void GifAnimation::fail(const char* what, int error) {
    // giflib says only that a write failed; the system says why.
    const bool written = error == E_GIF_ERR_WRITE_FAILED || error == E_GIF_ERR_DISK_IS_FULL;
    // errno is read before EGifCloseFile runs, since that call could change it.
    const std::string why = written ? std::string(" (") + std::strerror(errno) + ")" : "";
    const std::string text = std::string(what) + ": " + GifErrorString(error) + why;
    int ignored = 0;
    EGifCloseFile(gif_, &ignored);
    gif_ = nullptr;
    throw std::runtime_error(text);
}

void GifAnimation::add_frame(std::span<const uint8_t> pixels, int delay_cs) {
    if (!gif_) throw std::runtime_error("the GIF animation is already closed");
    if (pixels.size() != std::size_t(width_) * std::size_t(height_))
        throw std::runtime_error("a GIF frame of the wrong size");
    // A repeat of the held frame only adds to its delay, so three identical frames of 10 become
    // one frame of 30.
    if (has_pending_ && std::equal(pixels.begin(), pixels.end(), pending_.begin())) {
        pending_delay_ = std::min(max_delay_cs, pending_delay_ + delay_cs);
        return;
    }
    // The held frame's delay is final only once a different frame arrives, so it is written now.
    write_pending();
    pending_.assign(pixels.begin(), pixels.end());
    pending_delay_ = std::min(max_delay_cs, delay_cs);
    has_pending_ = true;
}

void GifAnimation::write_pending() {
    if (!has_pending_) return;
    has_pending_ = false;
    // The first frame is drawn whole; later ones only where they differ from what is shown.
    Box box{0, 0, width_, height_};
    int transparent = NO_TRANSPARENT_COLOR;
    // The first frame is written whole, with no transparency, because nothing is shown before it.
    if (frames_ > 0) {
        box = changed_box(shown_, pending_, width_, height_);
        if (box.w == 0) box = {0, 0, 1, 1};  // cannot happen after the equality test, but a frame needs a pixel
        // The transparent index must be one the frame does not use inside the box, or pixels
        // really drawn in it would vanish; when all 256 are used, the frame is written without
        // transparency.
        transparent = unused_index(pending_, width_, box);
        if (transparent < 0) transparent = NO_TRANSPARENT_COLOR;
    }
    GraphicsControlBlock gcb{};
    // Each frame stays on screen and the next draws over it, which is what lets unchanged pixels
    // be left transparent.
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = pending_delay_;
    gcb.TransparentColor = transparent;
    GifByteType ext[4];
    const std::size_t ext_len = EGifGCBToExtension(&gcb, ext);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, int(ext_len), ext) != GIF_OK ||
        EGifPutImageDesc(gif_, box.x, box.y, box.w, box.h, false, nullptr) != GIF_OK)
        fail("cannot write a GIF frame", gif_->Error);
    std::vector<GifPixelType> line(std::size_t(box.w));
    for (int y = box.y; y < box.y + box.h; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(width_);
        for (int x = box.x; x < box.x + box.w; ++x) {
            const uint8_t now = pending_[row + std::size_t(x)];
            const bool same = frames_ > 0 && shown_[row + std::size_t(x)] == now;
            // Pixels equal to what is already shown get the transparent index, so they leave the
            // shown picture as it is.
            line[std::size_t(x - box.x)] = same && transparent != NO_TRANSPARENT_COLOR ? GifPixelType(transparent) : now;
        }
        if (EGifPutLine(gif_, line.data(), box.w) != GIF_OK) fail("cannot write a GIF frame", gif_->Error);
    }
    // Every changed pixel was written, so the viewer now shows exactly the pending picture.
    shown_ = pending_;
    ++frames_;
}

void GifAnimation::close() {
    if (!gif_) return;
    // The last frame is still held, and nothing else would write it.
    write_pending();
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    // Nulled before the result is checked, so a throw below cannot lead the destructor to close
    // the file a second time.
    gif_ = nullptr;
    if (closed != GIF_OK) {
        const std::string why = error == E_GIF_ERR_WRITE_FAILED || error == E_GIF_ERR_DISK_IS_FULL || error == E_GIF_ERR_CLOSE_FAILED
                                    ? std::string(" (") + std::strerror(errno) + ")"
                                    : "";
        throw std::runtime_error(std::string("cannot finish the GIF file: ") + GifErrorString(error) + why);
    }
}

GifPictures decode_gif(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) throw std::runtime_error(GifErrorString(error));
    // Closes the decoder on every return and throw from here on.
    struct Closer {
        GifFileType* g;
        ~Closer() {
            int ignored = 0;
            DGifCloseFile(g, &ignored);
        }
    } closer{gif};
    // DGifSlurp reads every frame and its extension blocks into memory.
    if (DGifSlurp(gif) != GIF_OK) throw std::runtime_error(GifErrorString(gif->Error));
    if (!gif->SColorMap) throw std::runtime_error("the GIF file has no palette of its own");

    GifPictures out;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    // Takes at most 256 entries; a smaller palette leaves the remaining entries at the default
    // black.
    for (int i = 0; i < gif->SColorMap->ColorCount && i < 256; ++i) {
        const GifColorType& c = gif->SColorMap->Colors[i];
        out.palette[std::size_t(i)] = {c.Red, c.Green, c.Blue};
    }
    // giflib files the blocks before a frame with that frame, so the loop block is with the first.
    auto find_loop = [&](int count, const ExtensionBlock* blocks) {
        for (int i = 0; i < count; ++i)
            if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
                std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0)
                out.loops = true;
    };
    find_loop(gif->ExtensionBlockCount, gif->ExtensionBlocks);
    if (gif->ImageCount > 0) find_loop(gif->SavedImages[0].ExtensionBlockCount, gif->SavedImages[0].ExtensionBlocks);
    // Each frame is painted over the running picture, starting from the background index, so every
    // stored picture is whole.
    std::vector<uint8_t> shown(std::size_t(out.width) * std::size_t(out.height), uint8_t(gif->SBackGroundColor));
    for (int f = 0; f < gif->ImageCount; ++f) {
        const SavedImage& img = gif->SavedImages[f];
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, f, &gcb);
        const GifImageDesc& d = img.ImageDesc;
        // Checked before any write into shown, which is indexed by the picture's width.
        if (d.Left < 0 || d.Top < 0 || d.Left + d.Width > out.width || d.Top + d.Height > out.height)
            throw std::runtime_error("a GIF frame reaches outside the picture");
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const GifByteType p = img.RasterBits[std::size_t(y) * std::size_t(d.Width) + std::size_t(x)];
                // p is 0 to 255, so NO_TRANSPARENT_COLOR (-1) never matches and every pixel is
                // drawn.
                if (p == gcb.TransparentColor) continue;
                shown[std::size_t(d.Top + y) * std::size_t(out.width) + std::size_t(d.Left + x)] = p;
            }
        out.frames.push_back(shown);
        out.delays_cs.push_back(gcb.DelayTime);
    }
    return out;
}

}  // namespace picture
