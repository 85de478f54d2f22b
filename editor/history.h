// history.h -- undo and redo for a whole session: each step keeps only the level words it changed
#pragma once

#include "level/level_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace editor {

// How a recorded change joins the steps before it.
enum class StepKind {
    edit,         // a cell or an erase: joins the step of the stroke it belongs to, if that is still open
    enemy_start,  // an enemy's first end: the step its second end will join
    enemy_end,    // an enemy's second end: joins its first end's step when that is the last one done
};

// The level as a file image, one word per file word, so a step undone puts back the exact bytes.
// The history keeps the image as last recorded and the image last saved; steps keep the words they
// changed, before and after, so a long session costs memory by what it changed, not by its length.
class History {
public:
    // A new history from `image` (a load or a new level): nothing to undo or redo, nothing unsaved.
    void reset(const level::Image& image, int nstatus);

    // Makes the difference between the last recorded image and `image` a step, or adds it to the
    // open step (a drag still held, see close) or to the enemy it finishes. A step undone before
    // is forgotten once a new one is made. `nstatus` is the enemy placement step after the change,
    // put back with the image. False when nothing changed.
    bool record(const level::Image& image, int nstatus, StepKind kind);

    // Ends the open step: the buttons were let go, so the next change is a step of its own.
    void close() { open_ = false; }

    // Undoes the last step done, or does again the last step undone; false when there is none.
    // image() and nstatus() then give what the editor shows and works on.
    bool undo();
    bool redo();

    // After a save: `image` is what the file now holds.
    void saved(const level::Image& image);

    const level::Image& image() const { return current_; }
    int nstatus() const { return nstatus_; }
    // True while the recorded image differs from the one last saved or loaded.
    bool unsaved() const { return unsaved_; }
    // True when `image` differs from the image last saved or loaded.
    bool differs_from_saved(const level::Image& image) const { return image != saved_; }
    std::size_t undoable() const { return done_; }
    std::size_t redoable() const { return steps_.size() - done_; }

private:
    struct Change {
        int32_t word, before, after;
    };
    struct Step {
        std::size_t first;  // index of its first change in changes_; its changes run to the next step's
        int nstatus_before, nstatus_after;
        StepKind kind;
    };

    std::size_t end_of(std::size_t step) const;
    void apply(const Step& step, bool forward);
    void forget();

    level::Image current_ = level::new_image();
    level::Image saved_ = level::new_image();
    int nstatus_ = 0;
    bool unsaved_ = false;
    bool open_ = false;       // the last step may still grow: its stroke is held
    std::vector<Change> changes_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;    // steps_[0, done_) are done, the rest undone
};

}  // namespace editor
