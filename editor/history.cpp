// history.cpp -- the undo history: steps of changed words over the level image, joined by stroke and by enemy
#include "editor/history.h"

#include <new>

namespace editor {

void History::reset(const level::Image& image, int nstatus) {
    current_ = image;
    saved_ = image;
    nstatus_ = nstatus;
    unsaved_ = false;
    forget();
}

void History::forget() {
    changes_.clear();
    steps_.clear();
    done_ = 0;
    open_ = false;
}

// A step's changes run from its own first index to the next step's first, or to the end of
// changes_ for the last step: with steps starting at 0 and 3, step 0 holds changes 0, 1 and 2.
std::size_t History::end_of(std::size_t step) const {
    return step + 1 < steps_.size() ? steps_[step + 1].first : changes_.size();
}

bool History::record(const level::Image& image, int nstatus, StepKind kind) {
    // An unchanged image and status leaves open_ as it was, so a held drag that paints nothing
    // keeps its step open.
    if (image == current_ && nstatus == nstatus_) return false;
    try {
        // Truncating also closes the step, so the new change cannot join a step that is gone.
        if (done_ < steps_.size()) {  // what was undone can no longer be done again
            changes_.resize(steps_[done_].first);
            steps_.resize(done_);
            open_ = false;
        }
        const bool finishes_enemy =
            kind == StepKind::enemy_end && done_ > 0 && steps_[done_ - 1].kind == StepKind::enemy_start;
        const bool joins = done_ > 0 && (open_ || finishes_enemy);
        if (!joins) {
            steps_.push_back({changes_.size(), nstatus_, nstatus, kind});
            ++done_;
        }
        Step& top = steps_.back();
        top.nstatus_after = nstatus;
        if (joins && kind != StepKind::edit) top.kind = finishes_enemy ? StepKind::edit : kind;
        const std::size_t first = top.first;
        // Every word is compared. In a joined step a word already listed keeps its first before
        // and takes the newest after, so each word appears once per step and an undo puts back its
        // value from before the whole step.
        for (int32_t w = 0; w < level::fsize; ++w) {
            if (image[w] == current_[w]) continue;
            bool found = false;
            if (joins) {
                for (std::size_t c = first; c < changes_.size() && !found; ++c)
                    if (changes_[c].word == w) {
                        changes_[c].after = image[w];
                        found = true;
                    }
            }
            if (!found) changes_.push_back({w, current_[w], image[w]});
        }
    } catch (const std::bad_alloc&) {
        // current_ still moves on below, so there is nothing left to undo past this point.
        forget();  // out of memory: editing goes on, only the history so far is lost
    }
    current_ = image;
    nstatus_ = nstatus;
    open_ = true;
    unsaved_ = current_ != saved_;
    return true;
}

void History::apply(const Step& step, bool forward) {
    const std::size_t first = step.first;
    // The step's index comes from its address, so `step` must be an element of steps_.
    const std::size_t end = end_of(static_cast<std::size_t>(&step - steps_.data()));
    for (std::size_t c = first; c < end; ++c) current_[changes_[c].word] = forward ? changes_[c].after : changes_[c].before;
    nstatus_ = forward ? step.nstatus_after : step.nstatus_before;
    unsaved_ = current_ != saved_;
}

bool History::undo() {
    // Closing first keeps the next edit after an undo or redo out of the step just applied.
    open_ = false;
    if (done_ == 0) return false;
    --done_;
    apply(steps_[done_], false);
    return true;
}

bool History::redo() {
    open_ = false;
    if (done_ == steps_.size()) return false;
    apply(steps_[done_], true);
    ++done_;
    return true;
}

void History::saved(const level::Image& image) {
    saved_ = image;
    unsaved_ = current_ != saved_;
}

}  // namespace editor
