/*
 * Carries out the commands on one section table and keeps the history that takes them back. An
 * editing command hands Perform a lambda that changes the current snapshot; Perform copies the
 * snapshot first, and Commit compares the two and records a step only when they differ. Undo and
 * Redo move a step between the two stacks and let Restore put its snapshot in force, while New and
 * Open drop the history through StartAfresh. The table revision ties this together: Values
 * recomputes when it has moved on, and section values computed elsewhere are taken only for the
 * revision in force.
 */
#include "section_document.h"

#include "core/element.h"
#include "core/number_text.h"
#include "core/shapes.h"
#include "core/table_commands.h"
#include "row_text.h"

#include <algorithm>
#include <cmath>

namespace zarnek::document {

// Rows count from 0 in the code and from 1 in the name: row 2 with "控除" gives "3行目の控除".
std::string RowStep(int row, const char* what) {
    return core::NumberText(row + 1) + "行目の" + what;
}

const Evaluation& SectionDocument::Values() const {
    // Both revisions start at 0, so the empty optional is what brings about the first computation.
    if (!values_ || valuesRevision_ != tableRevision_) {
        values_ = Evaluate(current_.table);
        valuesRevision_ = tableRevision_;
    }
    return *values_;
}

// Neither advances the revision nor tells the watcher, so a caller that shows the values has to
// refresh them itself.
bool SectionDocument::ProvideSectionValues(std::uint64_t tableRevision,
                                           section::SectionValues values) {
    if (tableRevision != tableRevision_)
        return false;
    // Brings values_ up to the current revision first; otherwise the lines below could read an
    // empty optional or add to the values of an earlier table.
    Values();
    if (!values.torsion && values_->sectionValues)
        values.torsion = values_->sectionValues->torsion;
    AddSectionValues(*values_, values, current_.table.UnitIsCm);
    return true;
}

// A view choice only: the watcher is told, but the revision, the modified mark and the history
// stay as they are.
void SectionDocument::SetShowPrincipalAxes(bool on) {
    showPrincipalAxes_ = on;
    if (changed_)
        changed_();
}

// The copy has to be taken before the edit runs, since Commit finds out what happened by
// comparing. An edit that throws before touching anything leaves equal snapshots and so no step.
template <typename Edit> void SectionDocument::Perform(std::string name, Edit&& edit) {
    const Snapshot before = current_;
    try {
        edit(current_);
    } catch (...) {
        Commit(std::move(name), before);
        throw;
    }
    Commit(std::move(name), before);
}

void SectionDocument::Commit(std::string name, const Snapshot& before) {
    // An edit without effect ends here: no step, no notice, and the steps waiting for Redo
    // survive.
    if (current_ == before)
        return;
    // A change of scale alone leaves the table revision, so the cached values stay valid.
    if (!(current_.table == before.table))
        ++tableRevision_;
    undo_.push_back({std::move(name), before, current_});
    // The 101st step pushes out the oldest. Redo needs no such check, because the steps it brings
    // back were counted here before.
    if (undo_.size() > kHistoryDepth)
        undo_.pop_front();
    redo_.clear();
    modified_ = ModifiedState::Changed;
    Changed();
}

void SectionDocument::Changed() {
    ++revision_;
    if (changed_)
        changed_();
}

void SectionDocument::UpdateRow(core::SectionTable& table, int row, bool changed) {
    // Completeness is tested first, so an incomplete row is cleared even when `changed` is false;
    // a complete, unchanged row keeps its computed values.
    if (!table.rows[row].IsComplete())
        core::ClearRow(table, row);
    else if (changed)
        core::ComputeRow(table, row);
}

void SectionDocument::TypeCell(int column, int row, std::string text) {
    Perform(RowStep(row, "入力"),
            [&](Snapshot& s) { core::SetNumberText(s.table, column, row, std::move(text)); });
}

bool SectionDocument::EnterCell(int column, int row, std::string text) {
    const core::NumberEntry entry = core::NumberEntry::Read(std::move(text));
    // An empty text passes although it has no value: that is how a cell is emptied, and UpdateRow
    // then deals with the row.
    if (!entry.empty() && !entry.value)
        return false;
    Perform(RowStep(row, "入力"), [&](Snapshot& s) {
        core::NumberEntry& cell = s.table.rows[row].Number(column);
        // Must be read before the cell is overwritten. Texts are compared, not values, so "1"
        // replaced by "1.0" counts as a change.
        const bool changed = cell.text != entry.text;
        cell = entry;
        UpdateRow(s.table, row, changed);
    });
    return true;
}

void SectionDocument::ChooseShape(int row, core::ElementShape shape) {
    if (current_.table.rows[row].shape == shape)
        return;
    Perform(RowStep(row, "形状"), [&](Snapshot& s) {
        s.table.rows[row].shape = shape;
        s.table.rows[row].unknownShapeName.clear();
        UpdateRow(s.table, row, true);
    });
}

void SectionDocument::ToggleDeduction(int row) {
    Perform(RowStep(row, "控除"), [&](Snapshot& s) {
        // The toggle comes before the recalculation, so it is already in the snapshot that Perform
        // commits when RecalculateRow throws.
        s.table.rows[row].deducted = !s.table.rows[row].deducted;
        core::RecalculateRow(s.table, row);
    });
}

void SectionDocument::ShiftColumn(int column, double amount, const std::string& name) {
    Perform(name, [&](Snapshot& s) {
        if (const auto unreadable = core::ShiftColumn(s.table, column, amount))
            throw core::ConversionError(*unreadable);
    });
}

void SectionDocument::DeleteRow(int row) {
    Perform(RowStep(row, "削除"), [&](Snapshot& s) { core::DeleteRow(s.table, row); });
}

bool SectionDocument::InsertRow(int row) {
    bool inserted = false;
    Perform(RowStep(row, "挿入"), [&](Snapshot& s) { inserted = core::InsertRow(s.table, row); });
    return inserted;
}

// Expects the rows in ascending order and deletes from the last: with rows 2 and 5, deleting 2
// first would move row 5 to 4 and the wrong one would go. All deletions make one step.
void SectionDocument::CutRows(const std::vector<int>& rows) {
    Perform("行の切り取り", [&](Snapshot& s) {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            core::DeleteRow(s.table, *row);
    });
}

std::optional<std::string> SectionDocument::PasteRows(int firstRow, std::string_view text) {
    // Read before Perform, so a text with a problem never reaches the table.
    const RowsReading reading = ReadRowsText(text);
    if (reading.problem)
        return reading.problem;
    std::optional<std::string> problem;
    // The `document::` is needed because the member of the same name hides the free function.
    Perform("行の貼り付け",
            [&](Snapshot& s) { problem = document::PasteRows(s.table, firstRow, reading.rows); });
    return problem;
}

void SectionDocument::InsertElements(const std::string& name, int firstRow,
                                     const std::vector<core::ElementInput>& elements) {
    Perform(name + "の挿入", [&](Snapshot& s) { core::PutElements(s.table, firstRow, elements); });
}

namespace {

// NaN fails the comparisons anyway; isfinite is there to refuse infinity, which would pass them.
bool ArePositive(double E, double G) {
    return std::isfinite(E) && std::isfinite(G) && E > 0 && G > 0;
}

// Moves the material at `from` to `to`, the rows following their materials.
void MoveMaterial(core::SectionTable& table, int from, int to) {
    auto& materials = table.materials;
    // A copy, because the erase below destroys the element.
    const core::Material moved = materials[from];
    materials.erase(materials.begin() + from);
    // `to` is the final position in either direction, as the list is one shorter here. Moving 0 to
    // 2 in A, B, C leaves B, C, then gives B, C, A; rows of 0 become 2, those of 1 become 0 and
    // those of 2 become 1.
    materials.insert(materials.begin() + to, moved);
    for (core::Row& row : table.rows) {
        if (row.material == from)
            row.material = to;
        else if (from < to && row.material > from && row.material <= to)
            --row.material;
        else if (to < from && row.material >= to && row.material < from)
            ++row.material;
    }
}

} // namespace

bool SectionDocument::AddMaterial(core::Material material) {
    if (!ArePositive(material.E, material.G))
        return false;
    Perform("材料の追加", [&](Snapshot& s) { s.table.materials.push_back(std::move(material)); });
    return true;
}

bool SectionDocument::RemoveMaterial(int material) {
    const core::SectionTable& table = current_.table;
    const bool used = std::any_of(table.rows.begin(), table.rows.end(),
                                  [&](const core::Row& row) { return row.material == material; });
    if (used || table.materials.size() < 2)
        return false;
    Perform("材料の削除", [&](Snapshot& s) {
        // Moving it to the end renumbers the rows of the later materials: removing 1 of three
        // turns rows of 2 into rows of 1. No row refers to the last material then, so it can be
        // dropped.
        MoveMaterial(s.table, material, static_cast<int>(s.table.materials.size()) - 1);
        s.table.materials.pop_back();
    });
    return true;
}

void SectionDocument::RenameMaterial(int material, std::string name) {
    Perform("材料名の変更",
            [&](Snapshot& s) { s.table.materials[material].name = std::move(name); });
}

bool SectionDocument::SetModuli(int material, double E, double G) {
    if (!ArePositive(E, G))
        return false;
    Perform("材料の係数の変更", [&](Snapshot& s) {
        s.table.materials[material].E = E;
        s.table.materials[material].G = G;
    });
    return true;
}

void SectionDocument::MakeReference(int material) {
    Perform("基準材料の変更", [&](Snapshot& s) { MoveMaterial(s.table, material, 0); });
}

void SectionDocument::SetRowMaterial(int row, int material) {
    Perform(RowStep(row, "材料"), [&](Snapshot& s) { s.table.rows[row].material = material; });
}

// Only the unit changes; the numbers in the rows stay as they stand.
void SectionDocument::SetUnit(core::Unit unit) {
    Perform("入力単位の変更", [&](Snapshot& s) { s.table.UnitIsCm = unit; });
}

void SectionDocument::SetScale(int denominator) {
    if (denominator != current_.scale) {
        Perform("作図ｽｹｰﾙの変更", [&](Snapshot& s) { s.scale = denominator; });
        return;
    }
    // Perform would find equal snapshots and do nothing, so the mark and the notice are given
    // here, without a step or a new revision.
    modified_ = ModifiedState::Changed;
    if (changed_)
        changed_();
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
    // The step has already moved to redo_, so its snapshot is read from there; Restore copies it
    // and the step stays whole for Redo.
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

void SectionDocument::Restore(const Snapshot& snapshot) {
    // Compared before current_ is overwritten. The revision goes forward even when an earlier
    // table returns, so values computed for a later state are not mistaken for its own.
    if (!(snapshot.table == current_.table))
        ++tableRevision_;
    current_ = snapshot;
    modified_ = ModifiedState::Changed;
    Changed();
}

// Call it last, once the table and file name are set, because Changed tells the watcher. The table
// revision advances without a comparison, so section values still being computed for the former
// document are refused.
void SectionDocument::StartAfresh() {
    ++tableRevision_;
    undo_.clear();
    redo_.clear();
    modified_ = ModifiedState::Unchanged;
    Changed();
}

void SectionDocument::New() {
    current_.table.rows = {};
    current_.table.materials = {core::Steel()}; // every section starts as steel
    current_.table.title.clear(); // a new section is not the one a file named
    fileName_.clear();
    StartAfresh();
}

void SectionDocument::Open(std::string path, core::SectionTable table, double scale) {
    // A negative index means that the scale is not in the list.
    const int item = core::ScaleIndex(scale);
    current_ = {std::move(table),
                item >= 0 ? core::kScaleDenominators[item] : core::kStartScaleDenominator};
    fileName_ = std::move(path);
    StartAfresh();
}

bool SectionDocument::Save(std::string path, const FileWriter& write) {
    return Write(std::move(path), write, "");
}

bool SectionDocument::SaveAs(std::string path, const FileWriter& write) {
    return Write(std::move(path), write, fileName_);
}

// The writer runs before any member changes, so if it throws, the name and the modified mark stay
// and the watcher is not told. A plain failure leaves the mark as it was.
bool SectionDocument::Write(std::string path, const FileWriter& write, std::string nameOnFailure) {
    const bool written = write(path, current_.table, current_.scale);
    fileName_ = written ? std::move(path) : std::move(nameOnFailure);
    if (written)
        modified_ = ModifiedState::Unchanged;
    if (changed_)
        changed_();
    return written;
}

} // namespace zarnek::document
