#pragma once
// The section table: up to 50 element rows, each its shape, five numbers with the text they were
// typed or read as, the deduction and what it was last computed to; and the unit. Numbers are
// read once, when their text is set; text is made again only where a cell is shown or saved.

#include "unit.h"

#include <array>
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

// An element's shape. Unknown is a shape cell read from a file that names none of the three: it
// is kept, so that saving gives the file back, but never computed as a figure.
enum class ElementShape { None, Rectangle, Triangle, Circle, Unknown };

// The shape list's index of a shape: 0 to 2 for the three figures, nothing for the others.
std::optional<int> ShapeIndex(ElementShape shape);
ElementShape ShapeAt(int index); // None for an index outside the list
// The shape a cell's text names; Unknown for a text that names none, None for the empty text.
ElementShape ShapeNamed(const std::string& name);
const char* ShapeName(ElementShape shape); // "" for None and Unknown

// What a row was computed from: the figure of its element.
struct ElementInput {
    ElementShape shape = ElementShape::None;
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

// A row's element as last computed, and the figure it was computed from.
struct ComputedElement {
    ElementInput input;
    ElementProperties values;
    friend bool operator==(const ComputedElement&, const ComputedElement&) = default;
};

// A material of the section, its moduli in N/mm². The first of a table's materials is the
// reference: the transformed values are in it, each element weighted by its modular ratio.
struct Material {
    std::string name;
    double E = 0; // Young's modulus
    double G = 0; // shear modulus
    friend bool operator==(const Material&, const Material&) = default;
};

// G = E / (2 (1 + ν)).
double ShearModulus(double E, double poisson);

// Steel as every section starts: E = 205000 N/mm², ν = 0.3.
Material Steel();

// A number cell: its text as typed or read, shown and saved byte for byte, and its value, read
// once when the text is set; no value while the text is empty or not a number.
struct NumberEntry {
    std::string text;
    std::optional<double> value;

    static NumberEntry Read(std::string text);
    // A number the program writes: its number text, and the value that text stands for.
    static NumberEntry Of(double value);
    bool empty() const { return text.empty(); }
    friend bool operator==(const NumberEntry&, const NumberEntry&) = default;
};

struct Row {
    ElementShape shape = ElementShape::None;
    std::string unknownShapeName;         // the text of an Unknown shape
    std::array<NumberEntry, 5> numbers{}; // columns 2 to 6: X, Y, width, height, radius
    bool deducted = false;
    int material = 0; // into the table's materials
    // Kept while the row is complete, even when its numbers changed since (a cell left without
    // Enter counts at the row's next computation).
    std::optional<ComputedElement> computed;

    const NumberEntry& Number(int column) const { return numbers[column - ColX]; }
    NumberEntry& Number(int column) { return numbers[column - ColX]; }

    // The row rules, each in this one place:
    // whether any of columns 1 to 6 holds text;
    bool HasInput() const;
    // complete: the shape and columns 2 to 5 filled, and for a circle the radius;
    bool IsComplete() const;
    // computed: the row has values, which the sheet lists;
    bool IsComputed() const { return computed.has_value(); }
    // counted: it enters the composite, its area as the cell shows it neither zero nor missing
    // (an area that overflowed counts, so that the composite shows the fault).
    bool IsCounted() const;

    friend bool operator==(const Row&, const Row&) = default;
};

struct SectionTable {
    Unit UnitIsCm = Unit::Metre;
    std::array<Row, kRows> rows{};
    std::vector<Material> materials{Steel()};
    std::string title; // a name for the section that a .zarnek file carries; empty for none

    // A cell's text as the grid holds it: the row number, the shape's name, the number as typed
    // or read, or a computed value as number text; empty for an empty or uncomputed cell.
    std::string Cell(int column, int row) const;
    bool IsDeducted(int row) const { return rows[row].deducted; }
    // The values a computed row holds; zero for one that is not computed.
    const ElementProperties& Elem(int row) const;

    friend bool operator==(const SectionTable&, const SectionTable&) = default;
};

// The row's weight in the transformed section: its material's E over the reference's; exactly 1
// for a row of the reference material.
double ModularRatio(const SectionTable& table, int row);
// The same for a material of the table.
double MaterialRatio(const SectionTable& table, int material);

// Whether the values are those of a transformed section: the table has more than one material.
bool IsTransformed(const SectionTable& table);
// "等価断面（基準: 鋼材 E=205000 N/mm²）" for a transformed section; empty otherwise.
std::string TransformedCaption(const SectionTable& table);

// The value of a computed area or moment as its cell shows it: rounded to the 15 significant
// digits of its number text. The composite sums these, as the cells show them.
double CellValue(double computed);

// The row number as shown in column 0: " 1" ... " 9", "10" ... "50".
std::string RowLabel(int row);

// Whether the counted rows are of more than one material.
bool UsesSeveralMaterials(const SectionTable& table);

// The computed rows in row order: the rows the sheet lists.
std::vector<int> ComputedRows(const SectionTable& table);
std::vector<int> CountedRows(const SectionTable& table);

// Whether any row holds input.
bool HasInput(const SectionTable& table);

// The rows from firstRow to the last without input, in order; none for a row outside the table.
std::vector<int> EmptyRowsFrom(const SectionTable& table, int firstRow);

// Sets the text of a number cell (columns 2 to 6), reading its value once.
void SetNumberText(SectionTable& table, int column, int row, std::string text);

// Sets an input cell (columns 1 to 6) from its text as a file gives it: a shape's name, kept
// as it stands when it names none of the three, or a number's text.
void SetInputText(SectionTable& table, int column, int row, const std::string& text);

// Forgets the computed values; keeps input and deduction.
void ClearRow(SectionTable& table, int row);

// Empties the whole row: input, values and deduction.
void EmptyRow(SectionTable& table, int row);

} // namespace zarnek::core
