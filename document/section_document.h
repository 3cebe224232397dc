#pragma once
// The section as a document: the table with its unit, the drawing scale, the file it belongs
// to, whether it changed since, the view and print choices, and the history of its changes.
// Every change is a command on it: the command reads and checks its input once, makes one step
// of the history with its name, marks the document changed, advances the revision and tells the
// one who watches. The windows show it and send it commands; nothing here knows of them.

#include "core/scales.h"
#include "core/section_table.h"
#include "evaluation.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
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

// The name of a step that changed one row: "3行目の控除".
std::string RowStep(int row, const char* what);

// Writes the table at the given scale to a file; true when every byte is there.
using FileWriter =
    std::function<bool(const std::string& path, const core::SectionTable& table, int scale)>;

class SectionDocument {
  public:
    // The history keeps at least this many steps; older ones are forgotten.
    static constexpr std::size_t kHistoryDepth = 100;

    const core::SectionTable& Table() const { return current_.table; }
    int Scale() const { return current_.scale; }
    const std::string& FileName() const { return fileName_; } // empty while it has no file
    ModifiedState Modified() const { return modified_; }
    // Advances with every change of the table, unit or scale.
    std::uint64_t Revision() const { return revision_; }
    // Advances with every change of the table or unit alone: what the values depend on.
    std::uint64_t TableRevision() const { return tableRevision_; }

    // The one who is told, once per command, that the document changed.
    void Watch(std::function<void()> changed) { changed_ = std::move(changed); }

    // The values of the current table, computed once per table revision. The region and torsion
    // come from elsewhere (they take long) and are kept with the revision they were computed for.
    const Evaluation& Values() const;
    // Keeps the region and torsion computed for a table revision; those of an older revision are
    // dropped. A region without torsion keeps torsion already there for the same revision.
    bool ProvideSectionValues(std::uint64_t tableRevision, section::SectionValues values);

    // 主軸を表示 and 詳細諸元を印刷: neither is saved nor a step of the history.
    bool ShowPrincipalAxes() const { return showPrincipalAxes_; }
    void SetShowPrincipalAxes(bool on);
    bool PrintFurtherValues() const { return printFurtherValues_; }
    void SetPrintFurtherValues(bool on) { printFurtherValues_ = on; }

    // ---- Commands on the table --------------------------------------------------------------
    // A number cell's text left without Enter: kept as typed, computed at the row's next change.
    void TypeCell(int column, int row, std::string text);
    // A number cell's text taken over with Enter. False, changing nothing, for a text that is
    // not a number. Otherwise an incomplete row is cleared, and a complete one computed when the
    // cell's text changed. Throws ConversionError for another cell of the row that is no number.
    bool EnterCell(int column, int row, std::string text);
    // The shape chosen in the list (None removes it); the row is computed or cleared.
    void ChooseShape(int row, core::ElementShape shape);
    // Counts the row or deducts it, and computes it again. Throws ConversionError, keeping the
    // toggle, when a cell it needs is not a number.
    void ToggleDeduction(int row);
    // Adds the amount to every coordinate of a column; named by the command's caption. Throws
    // ConversionError, changing nothing, for a coordinate or a cell that is not a number.
    void ShiftColumn(int column, double amount, const std::string& name);
    void DeleteRow(int row);
    // False, changing nothing, when row 50 holds input.
    bool InsertRow(int row);
    // The rows, in order; the rows below move up.
    void CutRows(const std::vector<int>& rows);
    // Rows as RowsAsText writes them, written from firstRow down: why they cannot be pasted, or
    // nothing once they are.
    std::optional<std::string> PasteRows(int firstRow, std::string_view text);
    // A shape's rows into the empty rows from firstRow down. Throws core::NotEnoughRows,
    // changing nothing, when they do not fit.
    void InsertElements(const std::string& name, int firstRow,
                        const std::vector<core::ElementInput>& elements);
    void SetUnit(core::Unit unit);

    // ---- Materials ----------------------------------------------------------------------------
    // Appends a material; its number is the count of materials after it. False, adding nothing,
    // for moduli that are not positive numbers.
    bool AddMaterial(core::Material material);
    // False, changing nothing, while a row is of that material or it is the only one; the rows
    // of the materials after it keep theirs.
    bool RemoveMaterial(int material);
    void RenameMaterial(int material, std::string name);
    // False, changing nothing, for moduli that are not positive numbers.
    bool SetModuli(int material, double E, double G);
    // Moves the material to the top, where it is the reference of the transformed values.
    void MakeReference(int material);
    // The row's material; its values are weighted by it, not computed again.
    void SetRowMaterial(int row, int material);
    // Choosing a scale counts as a change even when it is the one in force.
    void SetScale(int denominator);

    // ---- The history ------------------------------------------------------------------------
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the step Undo or Redo would take; empty when there is none.
    std::string UndoName() const;
    std::string RedoName() const;
    // Puts the table and scale back as they were before the last step, or after the step last
    // undone. Either is a change like any other.
    bool Undo();
    bool Redo();

    // ---- Files ------------------------------------------------------------------------------
    // Empties the table and forgets its title, keeping the unit and the scale; no file, unchanged,
    // no history.
    void New();
    // The table read from a file. A scale that is none of the menu's draws and saves at the
    // one the program starts with.
    void Open(std::string path, core::SectionTable table, double scale);
    // Writes the document to the path. A failure forgets the file name, so that the next Save
    // asks for one, and leaves the document changed.
    bool Save(std::string path, const FileWriter& write);
    // Save under another name; a failure keeps the name it had.
    bool SaveAs(std::string path, const FileWriter& write);

  private:
    struct Step {
        std::string name;
        Snapshot before, after;
    };
    // Performs an edit of the current snapshot as one step; what it changed before it threw is
    // kept as the step, and the exception goes on.
    template <typename Edit> void Perform(std::string name, Edit&& edit);
    void Commit(std::string name, const Snapshot& before);
    void Restore(const Snapshot& snapshot);
    void StartAfresh(); // a new or opened document: no history, unchanged
    bool Write(std::string path, const FileWriter& write, std::string nameOnFailure);
    void Changed();
    // Makes the row consistent after a change of one of its cells: computed when complete and
    // `changed`, cleared when not complete.
    static void UpdateRow(core::SectionTable& table, int row, bool changed);

    Snapshot current_;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
    std::string fileName_;
    ModifiedState modified_ = ModifiedState::Unchanged;
    std::uint64_t revision_ = 0, tableRevision_ = 0;
    bool showPrincipalAxes_ = false;
    bool printFurtherValues_ = false;
    std::function<void()> changed_;
    mutable std::optional<Evaluation> values_;
    mutable std::uint64_t valuesRevision_ = 0;
};

} // namespace zarnek::document
