#pragma once
// The section as a document: the table with its unit, the drawing scale, the file it belongs
// to, whether it changed since, the view and print choices, and the history of its changes.
// The windows show it and send it commands; nothing here knows of them.

#include "core/scales.h"
#include "core/section_table.h"

#include <deque>
#include <string>
#include <vector>

namespace zarnek::document {

enum class ModifiedState { Unchanged, Changed };

// What a step of the history takes back: the table with its unit, and the drawing scale.
struct Snapshot {
    core::SectionTable table;
    int scale = core::kStartScaleDenominator;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class SectionDocument {
  public:
    // The history keeps at least this many steps; older ones are forgotten.
    static constexpr std::size_t kHistoryDepth = 100;

    // Edited in place by the commands, which then record what they did as a step.
    core::SectionTable& Table() { return current_.table; }
    const core::SectionTable& Table() const { return current_.table; }
    int Scale() const { return current_.scale; }
    void SetScale(int denominator) { current_.scale = denominator; }

    const std::string& FileName() const { return fileName_; } // empty while it has no file
    void SetFileName(std::string path) { fileName_ = std::move(path); }
    ModifiedState Modified() const { return modified_; }
    void SetModified(ModifiedState state) { modified_ = state; }

    // 主軸を表示 and 詳細諸元を印刷: neither is saved nor a step of the history.
    bool ShowPrincipalAxes() const { return showPrincipalAxes_; }
    void SetShowPrincipalAxes(bool on) { showPrincipalAxes_ = on; }
    bool PrintFurtherValues() const { return printFurtherValues_; }
    void SetPrintFurtherValues(bool on) { printFurtherValues_ = on; }

    // Makes everything that changed since the last step one step called `name`, forgetting
    // what could be redone, and marks the document changed. Nothing changed, no step.
    bool Record(std::string name);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the step Undo or Redo would take; empty when there is none.
    std::string UndoName() const;
    std::string RedoName() const;
    // Puts the table and scale back as they were before the last step, or after the step last
    // undone. Either is a change like any other; a change not yet recorded is dropped.
    bool Undo();
    bool Redo();
    // The document as it stands becomes where its history starts (a new or opened file).
    void ClearHistory();

  private:
    struct Step {
        std::string name;
        Snapshot before, after;
    };
    void Restore(const Snapshot& snapshot);

    Snapshot current_;
    Snapshot recorded_; // as the last step left it
    std::deque<Step> undo_;
    std::vector<Step> redo_;
    std::string fileName_;
    ModifiedState modified_ = ModifiedState::Unchanged;
    bool showPrincipalAxes_ = false;
    bool printFurtherValues_ = false;
};

} // namespace zarnek::document
