// edits.cpp -- the undo history fed from the command passes, the title's mark, the recovery copy, test-play
#include "editor/edits.h"

#include "editor/commands.h"
#include "editor/level_io.h"
#include "editor/pointer_hidden.h"
#include "editor/recovery.h"
#include "editor/screen.h"
#include "editor/state.h"
#include "editor/test_play.h"

#include <cstdio>
#include <string>

namespace editor {

namespace {

// The model as a file image, for the history to compare: one buffer, made once.
level::Image scratch{};

const level::Image& model_image() {
    model_to_image(scratch);
    return scratch;
}

// Puts the history's image and placement step back into the model and shows it.
void restore(const char* name) {
    image_to_model(edits.history.image());
    session.nstatus = edits.history.nstatus();
    view_redraw();
    show_title(name);
}

void play(const char* name) {
    const PlayResult result = test_play(game_program(), model_image(), name, editor_edge::ending_requested);
    editor_edge::forget_keys();  // the game had the keyboard: its keys are not the editor's
    std::string text = play_message(result);
    // The game's own errors reached standard error already; its summary and a failed start did not.
    if (!result.started || result.summary) std::fprintf(stderr, "dorpel: %s\n", text.c_str());
    // The band is narrow: the game's name and the level's, which the title shows, go.
    for (const std::string& lead : {std::string("brastok: "), std::string(name) + ": "})
        if (text.compare(0, lead.size(), lead) == 0) text.erase(0, lead.size());
    const PointerHidden hidden;
    show_note(text.c_str());
}

void set_title(const char* name) {
    edits.marked = unsaved_edits();
    const std::string title = std::string("dorpel - ") + name + (edits.marked ? " *" : "");
    editor_edge::set_title(title.c_str());
}

const char* leaf_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

void note_edit(StepKind kind) {
    edits.changed = true;
    if (kind != StepKind::edit) edits.kind = kind;
}

void record_edits(const char* name, bool buttons_up) {
    if (edits.changed) {
        edits.history.record(model_image(), session.nstatus, edits.kind);
        edits.changed = false;
        edits.kind = StepKind::edit;
        show_title(name);
    }
    if (buttons_up) edits.history.close();
}

void begin_history(const char* name) {
    program.level_name = name;
    edits.history.reset(model_image(), session.nstatus);
    edits.changed = false;
    edits.kind = StepKind::edit;
    set_title(name);
}

void note_saved(const char* name, const level::Image& image) {
    edits.history.saved(image);
    show_title(name);
}

void run_key(editor_edge::Key key, const char* name) {
    switch (key) {
    case editor_edge::Key::undo:
        if (edits.history.undo()) restore(name);
        break;
    case editor_edge::Key::redo:
        if (edits.history.redo()) restore(name);
        break;
    case editor_edge::Key::test_play: play(name); break;
    case editor_edge::Key::none: break;
    }
}

void show_title(const char* name) {
    if (unsaved_edits() != edits.marked) set_title(name);
}

bool unsaved_edits() { return edits.history.unsaved(); }

void keep_unsaved_edits(const char* name) {
    // A buffer of its own: an ending may come on another thread while a pass compares with scratch.
    static level::Image ending{};
    model_to_image(ending);
    if (!name || !edits.history.differs_from_saved(ending)) return;
    const std::string copy = recovery_name(name);
    const level::Status status = write_recovery(name, ending);
    if (status.ok)
        std::fprintf(stderr, "dorpel: unsaved edits kept in %s\n", copy.c_str());
    else
        std::fprintf(stderr, "dorpel: the unsaved edits are lost: %s\n", status.text.c_str());
}

void tell_of_recovery(const char* name) {
    if (!newer_recovery(name)) return;
    const std::string copy = recovery_name(name);
    std::fprintf(stderr, "dorpel: %s holds newer unsaved edits of %s\n", copy.c_str(), name);
    const std::string text = std::string("newer unsaved edits in ") + leaf_of(copy);
    const PointerHidden hidden;
    show_note(text.c_str());
}

}  // namespace editor
