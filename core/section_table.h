#pragma once
// The section table: the grid texts of up to 50 elements, what has been computed for each of
// them, the deduction flags and the unit.

#include "unit.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zarnek::core {

inline constexpr int kRows = 50;
inline constexpr int kColumns = 10;

// Grid columns of one element row.
enum Column : int {
    ColNumber = 0, // " 1" ... "50", never edited
    ColShape = 1,
    ColX = 2,
    ColY = 3,
    ColWidth = 4,  // width, or start angle of a circle
    ColHeight = 5, // height, or end angle of a circle
    ColRadius = 6,
    ColArea = 7, // computed A, Inx, Iny
    ColInx = 8,
    ColIny = 9,
};

// Shape names in the order of the shape list. The circle's blank is the ideographic space.
inline constexpr const char* kRectangle = "四角形";
inline constexpr const char* kTriangle = "三角形";
inline constexpr const char* kCircle = "円　形";
inline constexpr std::array<const char*, 3> kShapeNames = {kRectangle, kTriangle, kCircle};

// Index of a shape name in the shape list; nothing for the empty text or any other text.
std::optional<int> ShapeIndex(const std::string& name);

// What a row was computed from: the figure of its element.
struct ElementInput {
    std::string shape;
    double x = 0, y = 0;
    double width = 0;  // start angle in degrees for a circle
    double height = 0; // end angle in degrees for a circle
    double radius = 0;
    bool deducted = false;
    friend bool operator==(const ElementInput&, const ElementInput&) = default;
};

// What the element calculation gives for a row.
struct ElementProperties {
    double A = 0, Inx = 0, Iny = 0; // signed by the deduction
    double x0 = 0, y0 = 0;          // centroid, never signed
    double Ix = 0, Iy = 0;          // about y = 0 and x = 0, signed
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double Ixy = 0; // product ∫(x−x0)(y−y0) dA about the own centroid, signed by the deduction
    friend bool operator==(const ElementProperties&, const ElementProperties&) = default;
};

template <typename T> using PerRow = std::array<T, kRows>;

// Tells the owner of one table object of each cell written into it. A copy of the table starts
// without an observer: the grid that shows a table watches that table, never a copy of it.
class CellObserver {
  public:
    CellObserver() = default;
    CellObserver(const CellObserver&) noexcept {}
    CellObserver& operator=(const CellObserver&) noexcept { return *this; }
    ~CellObserver() = default;

    void Watch(std::function<void(int column, int row)> observer) {
        observer_ = std::move(observer);
    }
    void operator()(int column, int row) const {
        if (observer_)
            observer_(column, row);
    }

  private:
    std::function<void(int column, int row)> observer_;
};

struct SectionTable {
    SectionTable();

    const std::string& Cell(int column, int row) const { return cells_[row][column]; }
    // Replaces a cell's text and tells the observer (the grid redraws the cell).
    void SetCell(int column, int row, std::string text);
    // Told after every SetCell; the table itself never depends on it.
    CellObserver CellWritten;

    Unit UnitIsCm = Unit::Metre;
    PerRow<int> Deducted{};
    // The values each row was last computed to, and from; zero for a row not computed. Only
    // A, Inx and Iny also stand in the row's cells, which the composite reads.
    PerRow<ElementProperties> Elem{};
    PerRow<ElementInput> ElemInput{};

    // Texts, flags, values and unit alike; who watches the cells does not count.
    friend bool operator==(const SectionTable& a, const SectionTable& b) {
        return a.UnitIsCm == b.UnitIsCm && a.Deducted == b.Deducted && a.Elem == b.Elem &&
               a.ElemInput == b.ElemInput && a.cells_ == b.cells_;
    }

  private:
    std::array<std::array<std::string, kColumns>, kRows> cells_;
};

// Copies columns 1 to 9 of a row with its values and deduction; only the cells whose text
// changes are written, so the observer hears of those alone.
void CopyRow(const SectionTable& from, int fromRow, SectionTable& to, int toRow);

// Makes `to` hold what `from` holds, row by row and the unit, as CopyRow writes.
void CopyContents(const SectionTable& from, SectionTable& to);

// The row number as shown in column 0: " 1" ... " 9", "10" ... "50".
std::string RowLabel(int row);

bool IsDeducted(const SectionTable& table, int row);

// A row is complete when its shape and columns 2 to 5 are filled, and for a circle the radius.
bool IsRowComplete(const SectionTable& table, int row);

// Empties the computed cells and zeroes the row's computed values; keeps input and deduction.
void ClearRow(SectionTable& table, int row);

// Empties columns 1 to 9, the row's computed values and its deduction flag.
void EmptyRow(SectionTable& table, int row);

// A row has been computed when its area cell holds text: the rows the sheet lists.
bool IsComputedRow(const SectionTable& table, int row);
std::vector<int> ComputedRows(const SectionTable& table);

// A row enters the composite section when its area text is neither empty nor zero; an area that
// is not a number (an overflow) is not zero.
bool IsCountedRow(const SectionTable& table, int row);

// Whether any of columns 1 to 6 holds text.
bool RowHasInput(const SectionTable& table, int row);

// The rows from firstRow to the last without input, in order; none for a row outside the table.
std::vector<int> EmptyRowsFrom(const SectionTable& table, int firstRow);

} // namespace zarnek::core
