// level_io.cpp -- the editor's loadlevl and svelevl, on top of the shared level file reader and writer
#include "editor/level_io.h"

#include "editor/state.h"
#include "level/atomic_write.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace editor {

void image_to_model(const level::Image& image) {
    for (int i = 0; i < level::cells; ++i) model.map[i] = image[i];
    model.ncount = image[level::ncount_word];
    for (int i = 0; i < level::slots; ++i) model.nasty[i] = level::slot(image, i);
}

void model_to_image(level::Image& image) {
    for (int i = 0; i < level::cells; ++i) image[i] = model.map[i];
    image[level::ncount_word] = model.ncount;
    for (int i = 0; i < level::slots; ++i) level::set_slot(image, i, model.nasty[i]);
}

level::Status loadlevl(const char* name) {
    // read_file changes lve_fle only when the whole file was read and found sound.
    const level::Status status = level::read_file(name, program.lve_fle);
    if (status.ok) image_to_model(program.lve_fle);
    return status;
}

level::Status svelevl(const char* name) {
    model_to_image(program.lve_fle);
    return level::write_file(name, program.lve_fle);
}

level::Status open_level(const char* name) {
    level::remove_stale_temporaries(name);  // left by saves that were killed half way
    struct stat st;
    if (stat(name, &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            new_level();
            return {};
        }
        return loadlevl(name);  // there but out of reach: the reader names the fault
    }
    if (!S_ISREG(st.st_mode)) return level::failure("%s: not a level file: not a plain file", name);
    return loadlevl(name);
}

}  // namespace editor
