#include "section_document.h"

namespace zarnek::document {

bool SectionDocument::Record(std::string name) {
    if (current_ == recorded_)
        return false;
    undo_.push_back({std::move(name), recorded_, current_});
    if (undo_.size() > kHistoryDepth)
        undo_.pop_front();
    redo_.clear();
    recorded_ = current_;
    modified_ = ModifiedState::Changed;
    return true;
}

std::string SectionDocument::UndoName() const {
    return undo_.empty() ? "" : undo_.back().name;
}

std::string SectionDocument::RedoName() const {
    return redo_.empty() ? "" : redo_.back().name;
}

bool SectionDocument::Undo() {
    if (undo_.empty())
        return false;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    Restore(redo_.back().before);
    return true;
}

bool SectionDocument::Redo() {
    if (redo_.empty())
        return false;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    Restore(undo_.back().after);
    return true;
}

void SectionDocument::ClearHistory() {
    undo_.clear();
    redo_.clear();
    recorded_ = current_;
}

// Cell by cell, so that whoever watches the table hears of each cell that changes.
void SectionDocument::Restore(const Snapshot& snapshot) {
    core::CopyContents(snapshot.table, current_.table);
    current_.scale = snapshot.scale;
    recorded_ = current_;
    modified_ = ModifiedState::Changed;
}

} // namespace zarnek::document
