#pragma once
// Rolled steel shapes from the standard tables, and their decomposition into element rows: a
// shape becomes ordinary rectangles and circular sectors, with deducted rows for its radii.

#include "section_table.h"
#include "unit.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zarnek::core {

enum class ShapeKind {
    HSection, // two flanges, a web and four web-flange fillets
    Pipe,     // a circle less the circle of its bore
    Tube,     // a rectangle with rounded corners less the rounded rectangle of its bore
    Angle,    // two legs, a root fillet and the rounded tips of the legs
    Tee,      // half an H: the flange on top, the stem below and the two fillets between them
    Box,      // four plates: the flanges spanning the full width, the webs between them
    Plate,    // one rectangle, the width lying along x
};

// Whether the shear centre of such a shape lies away from its centroid: it has fewer than two
// axes of symmetry.
bool ShearCentreApart(ShapeKind kind);

// Millimetres, as the tables print them.
struct ShapeDimensions {
    double height = 0, width = 0; // H × B; D and D for a pipe; an angle's legs A × B; a plate t × b
    double web = 0, flange = 0; // t1 and t2; t and t for a pipe, a tube, an angle and a plate
    double radius = 0;          // r of the web-flange fillets; a tube's outside corner radius; r1
    double innerRadius = 0;     // a tube's inside corner radius
    double toeRadius = 0;       // r2 at the tips of an angle's legs
};

struct Shape {
    std::string name; // "H-300x300x10x15"
    ShapeKind kind = ShapeKind::HSection;
    ShapeDimensions size;
    std::string dimensionText; // the dimension columns as printed: "H=300, B=300, t1=10, ..."
    // The table's further columns (A, Ix, Zx, ...) with their texts as printed.
    std::map<std::string, std::string> published;
};

struct ShapeSeries {
    std::string id;     // the table's file name without extension: "jis-h"
    std::string source; // the table's first line: the standard and the published table
    std::string title;  // how the program lists the series ("# title: Ｈ形鋼 ...")
    // How many significant figures of a published value count, for a source that has lost the
    // trailing zeros of the printed values ("# significant figures: 4"); 0 when every written
    // digit was printed. A column may count otherwise ("# significant figures of A: 4").
    int significantFigures = 0;
    std::map<std::string, int> columnFigures;
    std::vector<Shape> shapes;
};

class ShapeTableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A table file: "# standard and source" lines, a header of column names whose first columns are
// "name,H,B,t1,t2,r", "name,D,t", "name,H,B,t,ro,ri", "name,H,B,t,r1,r2" (an angle, the leg
// A as H) or "name,H,B,tw,tf" (a box), then one shape a line. A table of tees, whose columns are
// those of the H-shapes, says so in a comment "# kind: tee". Throws ShapeTableError when a line
// does not fit its header.
ShapeSeries ParseShapeTable(std::string_view id, std::string_view text);

// Every series built into the program, in the order of importance.
const std::vector<ShapeSeries>& BuiltInShapeSeries();

// A name as names are compared: ASCII letters in lower case, no blanks or hyphens, × read as x,
// and HEA300 as HE 300 A.
std::string ComparableShapeName(std::string_view name);

// The shape of that name; a name with □ that no table holds is read as the EN SHS or RHS.
const Shape* FindShape(std::string_view name);

// The built-in names most like the given one, the likest first.
std::vector<std::string> ClosestShapeNames(std::string_view name, std::size_t count);

// Where the shape goes, in the table's unit: the corner of its bounding box at (x, y), or its
// centroid; turned counter-clockwise by a multiple of 90 degrees about that point.
struct ShapePlacement {
    double x = 0, y = 0;
    bool centroid = false;
    int rotation = 0; // 0, 90, 180 or 270
};

// The shape's rows in the table's unit (mm divided to cm or m).
std::vector<ElementInput> ShapeElements(const Shape& shape, const ShapePlacement& placement,
                                        Unit unit);

// Thrown when the empty rows from the first row to row 50 cannot take a shape's rows.
class NotEnoughRows : public std::out_of_range {
  public:
    NotEnoughRows(int needed, int available);
    int needed, available;
};

// Writes the rows into the empty rows of the table from firstRow down, as the grid would hold
// them, and computes each; rows with input are passed over. Throws NotEnoughRows, writing
// nothing, when there are too few empty rows. Returns the rows written.
std::vector<int> PutElements(SectionTable& table, int firstRow,
                             const std::vector<ElementInput>& elements);

} // namespace zarnek::core
