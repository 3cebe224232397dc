#include "shapes.h"

#include "element.h"
#include "number_text.h"
#include "shape_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>
#include <utility>

namespace zarnek::core {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// The dimension columns after the name, for each kind of shape.
struct KindColumns {
    ShapeKind kind;
    std::vector<std::string_view> columns;
};
const std::array<KindColumns, 6> kKindColumns = {{
    {ShapeKind::HSection, {"H", "B", "t1", "t2", "r"}},
    {ShapeKind::Pipe, {"D", "t"}},
    {ShapeKind::Tube, {"H", "B", "t", "ro", "ri"}},
    {ShapeKind::Angle, {"H", "B", "t", "r1", "r2"}},
    {ShapeKind::Box, {"H", "B", "tw", "tf"}},
    {ShapeKind::Tee, {"H", "B", "t1", "t2", "r"}},
}};

constexpr std::string_view kTeeKind = "tee";

// The first kind whose columns the header starts with; a table of tees names its kind, as its
// columns are those of the H-shapes.
const KindColumns& KindOfHeader(const std::vector<std::string_view>& header, bool tees) {
    for (const KindColumns& kind : kKindColumns)
        if (header.size() > kind.columns.size() && header[0] == "name" &&
            std::equal(kind.columns.begin(), kind.columns.end(), header.begin() + 1) &&
            (kind.kind == ShapeKind::HSection ? !tees : !tees || kind.kind == ShapeKind::Tee))
            return kind;
    throw ShapeTableError("the header names no known kind of shape");
}

ShapeDimensions Dimensions(ShapeKind kind, const std::vector<double>& v) {
    switch (kind) {
    case ShapeKind::Pipe:
        return {v[0], v[0], v[1], v[1], 0, 0};
    case ShapeKind::Tube:
        return {v[0], v[1], v[2], v[2], v[3], v[4]};
    case ShapeKind::Angle:
        return {v[0], v[1], v[2], v[2], v[3], 0, v[4]};
    case ShapeKind::Box:
        return {v[0], v[1], v[2], v[3], 0, 0};
    default:
        return {v[0], v[1], v[2], v[3], v[4], 0};
    }
}

Shape ParseShape(const KindColumns& kind, const std::vector<std::string_view>& header,
                 std::string_view line) {
    const std::vector<std::string_view> cells = Split(line, ',');
    if (cells.size() != header.size())
        throw ShapeTableError("a line with " + std::to_string(cells.size()) + " cells under " +
                              std::to_string(header.size()) + " columns: " + std::string(line));
    Shape shape{std::string(Trimmed(cells[0])), kind.kind, {}, {}, {}};
    std::vector<double> dimensions;
    for (std::size_t column = 1; column < cells.size(); ++column) {
        const std::string_view cell = Trimmed(cells[column]);
        const std::optional<double> value = ParseNumber(cell);
        if (!value || !(*value > 0))
            throw ShapeTableError("not a positive number: " + std::string(cell) + " in " +
                                  shape.name);
        if (column <= kind.columns.size()) {
            dimensions.push_back(*value);
            shape.dimensionText +=
                (column > 1 ? ", " : "") + std::string(header[column]) + "=" + std::string(cell);
        } else {
            shape.published[std::string(header[column])] = std::string(cell);
        }
    }
    shape.size = Dimensions(kind.kind, dimensions);
    return shape;
}

// One row of the shape in millimetres, its bounding box's lower left corner at (0, 0).
using Rows = std::vector<ElementInput>;

ElementInput Rectangle(double x, double y, double width, double height, bool deducted = false) {
    return {ElementShape::Rectangle, x, y, width, height, 0, deducted};
}

ElementInput Sector(double x, double y, double start, double end, double radius, bool deducted) {
    return {ElementShape::Circle, x, y, start, end, radius, deducted};
}

// A rounded corner whose corner point is (x, y) and whose sides run from it in the directions
// sx and sy: the square of side r in the corner and the quarter circle of radius r centred at the
// square's far corner, the one of them deducted and the other counted. A fillet counts the
// square; the rounding of an outside corner deducts it. A square corner, r = 0, takes no rows.
void AddRoundedCorner(Rows& rows, double x, double y, int sx, int sy, double r, bool deductSquare) {
    if (r == 0)
        return;
    // The quarter of the circle that faces the corner point; facing −x and −y it is 180° to 270°.
    const double start = sx < 0 ? (sy < 0 ? 0 : 270) : (sy < 0 ? 90 : 180);
    rows.push_back(Rectangle(x, y, sx * r, sy * r, deductSquare));
    rows.push_back(Sector(x + sx * r, y + sy * r, start, start + 90, r, !deductSquare));
}

Rows HSectionRows(const ShapeDimensions& s) {
    const double r = s.radius, bottom = s.flange, top = s.height - s.flange;
    const double left = (s.width - s.web) / 2, right = (s.width + s.web) / 2;
    Rows rows{
        Rectangle(0, 0, s.width, s.flange),
        Rectangle(0, top, s.width, s.flange),
        Rectangle(left, bottom, s.web, top - bottom),
    };
    AddRoundedCorner(rows, right, bottom, 1, 1, r, false);
    AddRoundedCorner(rows, left, bottom, -1, 1, r, false);
    AddRoundedCorner(rows, right, top, 1, -1, r, false);
    AddRoundedCorner(rows, left, top, -1, -1, r, false);
    return rows;
}

// The flange on top, the stem standing below its middle, a fillet on each side of the stem.
Rows TeeRows(const ShapeDimensions& s) {
    const double under = s.height - s.flange;
    const double left = (s.width - s.web) / 2, right = (s.width + s.web) / 2;
    Rows rows{Rectangle(0, under, s.width, s.flange), Rectangle(left, 0, s.web, under)};
    AddRoundedCorner(rows, right, under, 1, -1, s.radius, false);
    AddRoundedCorner(rows, left, under, -1, -1, s.radius, false);
    return rows;
}

// The flanges span the full width; the webs stand between them at its edges.
Rows BoxRows(const ShapeDimensions& s) {
    const double between = s.height - 2 * s.flange;
    return {Rectangle(0, 0, s.width, s.flange),
            Rectangle(0, s.height - s.flange, s.width, s.flange),
            Rectangle(0, s.flange, s.web, between),
            Rectangle(s.width - s.web, s.flange, s.web, between)};
}

// The leg A stands along y at x = 0, the leg B lies along x at y = 0; the root fillet fills the
// corner between them and the inner corner of each leg's tip is rounded.
Rows AngleRows(const ShapeDimensions& s) {
    const double t = s.web;
    Rows rows{Rectangle(0, 0, t, s.height), Rectangle(t, 0, s.width - t, t)};
    AddRoundedCorner(rows, t, t, 1, 1, s.radius, false);
    AddRoundedCorner(rows, t, s.height, -1, -1, s.toeRadius, true);
    AddRoundedCorner(rows, s.width, t, -1, -1, s.toeRadius, true);
    return rows;
}

// The outline with its rounded corners less the bore with its own; a bore's corner gives back
// the square of its rounding and takes the quarter circle.
Rows TubeRows(const ShapeDimensions& s) {
    const double t = s.web, h = s.height, b = s.width;
    Rows rows{Rectangle(0, 0, b, h)};
    const auto round = [&rows](double x0, double y0, double x1, double y1, double r, bool outside) {
        for (const auto& [x, y, sx, sy] : {std::tuple{x0, y0, 1, 1}, std::tuple{x1, y0, -1, 1},
                                           std::tuple{x1, y1, -1, -1}, std::tuple{x0, y1, 1, -1}})
            AddRoundedCorner(rows, x, y, sx, sy, r, outside);
    };
    round(0, 0, b, h, s.radius, true);
    rows.push_back(Rectangle(t, t, b - 2 * t, h - 2 * t, true));
    round(t, t, b - t, h - t, s.innerRadius, false);
    return rows;
}

Rows PipeRows(const ShapeDimensions& s) {
    const double centre = s.height / 2;
    return {Sector(centre, centre, 0, 360, centre, false),
            Sector(centre, centre, 0, 360, centre - s.web, true)};
}

// Turns a point counter-clockwise by quarter turns about the origin.
std::pair<double, double> Turned(double x, double y, int quarters) {
    switch (quarters) {
    case 1:
        return {-y, x};
    case 2:
        return {-x, -y};
    case 3:
        return {y, -x};
    default:
        return {x, y};
    }
}

// A rectangle is its corner and two signed sides; a sector its centre and its angles, which stay
// within 0 to 360 as the table writes them. A full circle keeps 0 to 360.
ElementInput TurnedElement(ElementInput e, int quarters) {
    std::tie(e.x, e.y) = Turned(e.x, e.y, quarters);
    if (e.shape == ElementShape::Rectangle) {
        const auto [wx, wy] = Turned(e.width, 0, quarters);
        const auto [hx, hy] = Turned(0, e.height, quarters);
        e.width = wx + hx;
        e.height = wy + hy;
    } else if (e.height - e.width != 360) {
        e.width += 90 * quarters;
        e.height += 90 * quarters;
        if (e.width >= 360) {
            e.width -= 360;
            e.height -= 360;
        }
    }
    return e;
}

// The reference point of the rows: their bounding box's lower left corner, or their centroid.
std::pair<double, double> ReferencePoint(const Rows& rows, bool centroid) {
    double xmin = 0, ymin = 0, area = 0, momentX = 0, momentY = 0;
    bool first = true;
    for (const ElementInput& row : rows) {
        const ElementProperties p = ComputeElement(row);
        area += p.A;
        momentX += p.A * p.x0;
        momentY += p.A * p.y0;
        if (row.deducted)
            continue;
        xmin = first ? p.xmin : std::min(xmin, p.xmin);
        ymin = first ? p.ymin : std::min(ymin, p.ymin);
        first = false;
    }
    if (centroid)
        return {momentX / area, momentY / area};
    return {xmin, ymin};
}

int EditDistance(std::string_view a, std::string_view b) {
    std::vector<int> previous(b.size() + 1), current(b.size() + 1);
    std::iota(previous.begin(), previous.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1,
                                   previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// The first comment names the source; later ones may give the series' title and say how many
// figures of a value count, of every column ("significant figures: 3") or of one ("significant
// figures of A: 4").
void ReadComment(std::string_view comment, ShapeSeries& series) {
    constexpr std::string_view kFigures = "significant figures", kOf = "of ";
    constexpr std::string_view kTitle = "title:";
    if (comment.starts_with(kTitle)) {
        series.title = Trimmed(comment.substr(kTitle.size()));
        return;
    }
    if (series.source.empty()) {
        series.source = comment;
        return;
    }
    if (!comment.starts_with(kFigures))
        return;
    const std::size_t colon = comment.find(':');
    const std::string_view which =
        Trimmed(comment.substr(kFigures.size(), colon - kFigures.size()));
    const std::optional<double> figures =
        colon == std::string_view::npos ? std::nullopt : ParseNumber(comment.substr(colon + 1));
    // A double holds no more figures than it takes to write it back exactly.
    constexpr double kMostFigures = std::numeric_limits<double>::max_digits10;
    if (!figures || !(*figures >= 1 && *figures <= kMostFigures) ||
        *figures != std::floor(*figures) || !(which.empty() || which.starts_with(kOf)))
        throw ShapeTableError("not a count of figures: " + std::string(comment));
    if (which.empty())
        series.significantFigures = static_cast<int>(*figures);
    else
        series.columnFigures[std::string(Trimmed(which.substr(kOf.size())))] =
            static_cast<int>(*figures);
}

// The usual short form of an HE section, HEA300, read as the table's HE 300 A.
std::string WithHeSeriesLast(std::string name) {
    const bool heShort =
        name.size() > 3 && name.starts_with("he") &&
        std::string_view("abm").find(name[2]) != std::string_view::npos &&
        std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; });
    return heShort ? "he" + name.substr(3) + name[2] : name;
}

constexpr std::string_view kSquare = "\u25A1";

// The names a typed name may stand for, the likeliest first. A hollow section typed with □ is
// the tube of that name where a table has one, else the EN square section when its first two
// sides are equal and the rectangular one when not.
std::vector<std::string> ReadingsOf(std::string_view name) {
    const std::string comparable = ComparableShapeName(name);
    if (!comparable.starts_with(kSquare))
        return {comparable};
    const std::string sides = comparable.substr(kSquare.size());
    const std::vector<std::string_view> side = Split(sides, 'x');
    const bool square = side.size() == 3 && side[0] == side[1];
    return {comparable, (square ? "shs" : "rhs") + sides};
}

// Every built-in shape with its name as names are compared, in the tables' order; made once, as
// every lookup compares against all of them.
struct ComparableShape {
    std::string name;
    const Shape* shape;
};

const std::vector<ComparableShape>& ComparableBuiltInShapes() {
    static const std::vector<ComparableShape> shapes = [] {
        std::vector<ComparableShape> all;
        for (const ShapeSeries& series : BuiltInShapeSeries())
            for (const Shape& shape : series.shapes)
                all.push_back({ComparableShapeName(shape.name), &shape});
        return all;
    }();
    return shapes;
}

Rows RowsOf(const Shape& shape) {
    switch (shape.kind) {
    case ShapeKind::Pipe:
        return PipeRows(shape.size);
    case ShapeKind::Tube:
        return TubeRows(shape.size);
    case ShapeKind::Angle:
        return AngleRows(shape.size);
    case ShapeKind::Tee:
        return TeeRows(shape.size);
    case ShapeKind::Box:
        return BoxRows(shape.size);
    case ShapeKind::Plate:
        return {Rectangle(0, 0, shape.size.width, shape.size.height)};
    default:
        return HSectionRows(shape.size);
    }
}

} // namespace

bool ShearCentreApart(ShapeKind kind) {
    return kind == ShapeKind::Angle || kind == ShapeKind::Tee;
}

ShapeSeries ParseShapeTable(std::string_view id, std::string_view text) {
    ShapeSeries series{std::string(id), "", "", 0, {}, {}};
    constexpr std::string_view kKind = "kind:";
    std::vector<std::string_view> header;
    const KindColumns* kind = nullptr;
    bool tees = false;
    for (std::string_view line : Split(text, '\n')) {
        line = Trimmed(line);
        const std::string_view comment =
            Trimmed(line.substr(std::min<std::size_t>(1, line.size())));
        if (line.starts_with('#') && comment.starts_with(kKind)) {
            tees = Trimmed(comment.substr(kKind.size())) == kTeeKind;
            if (!tees)
                throw ShapeTableError("no such kind of shape: " + std::string(comment));
        } else if (line.starts_with('#')) {
            ReadComment(comment, series);
        } else if (line.empty()) {
            continue;
        } else if (!kind) {
            header = Split(line, ',');
            kind = &KindOfHeader(header, tees);
        } else {
            series.shapes.push_back(ParseShape(*kind, header, line));
        }
    }
    if (series.title.empty())
        series.title = series.id;
    if (series.source.empty() || series.shapes.empty())
        throw ShapeTableError("the table " + series.id + " names no source or holds no shape");
    return series;
}

const std::vector<ShapeSeries>& BuiltInShapeSeries() {
    static const std::vector<ShapeSeries> series = [] {
        std::vector<ShapeSeries> parsed;
        parsed.reserve(std::size(kEmbeddedShapeTables));
        for (const EmbeddedShapeTable& table : kEmbeddedShapeTables)
            parsed.push_back(ParseShapeTable(table.id, table.text));
        return parsed;
    }();
    return series;
}

std::string ComparableShapeName(std::string_view name) {
    constexpr std::string_view kTimes = "\u00D7";
    std::string comparable;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.substr(i).starts_with(kTimes)) {
            comparable += 'x';
            i += kTimes.size() - 1;
        } else if (name[i] >= 'A' && name[i] <= 'Z') {
            comparable += static_cast<char>(name[i] - 'A' + 'a');
        } else if (name[i] != ' ' && name[i] != '\t' && name[i] != '-') {
            comparable += name[i];
        }
    }
    return WithHeSeriesLast(comparable);
}

const Shape* FindShape(std::string_view name) {
    for (const std::string& wanted : ReadingsOf(name))
        for (const ComparableShape& candidate : ComparableBuiltInShapes())
            if (candidate.name == wanted)
                return candidate.shape;
    return nullptr;
}

std::vector<std::string> ClosestShapeNames(std::string_view name, std::size_t count) {
    const std::vector<std::string> readings = ReadingsOf(name);
    std::vector<std::pair<int, std::string>> ranked;
    for (const ComparableShape& candidate : ComparableBuiltInShapes()) {
        int distance = std::numeric_limits<int>::max();
        for (const std::string& wanted : readings)
            distance = std::min(distance, EditDistance(wanted, candidate.name));
        ranked.emplace_back(distance, candidate.shape->name);
    }
    // Stable, so that equally close names keep the tables' order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::min(count, ranked.size()); ++i)
        names.push_back(ranked[i].second);
    return names;
}

std::vector<ElementInput> ShapeElements(const Shape& shape, const ShapePlacement& placement,
                                        Unit unit) {
    Rows rows = RowsOf(shape);
    const double perMm = 1 / MillimetresPerUnit(unit);
    const int quarters = ((placement.rotation / 90) % 4 + 4) % 4;
    for (ElementInput& row : rows) {
        row.x *= perMm;
        row.y *= perMm;
        row.radius *= perMm;
        if (row.shape == ElementShape::Rectangle) {
            row.width *= perMm;
            row.height *= perMm;
        }
        row = TurnedElement(row, quarters);
    }
    const auto [referenceX, referenceY] = ReferencePoint(rows, placement.centroid);
    for (ElementInput& row : rows) {
        row.x += placement.x - referenceX;
        row.y += placement.y - referenceY;
    }
    return rows;
}

NotEnoughRows::NotEnoughRows(int needed, int available)
    : std::out_of_range("the rows of a shape do not fit below row 50"), needed(needed),
      available(available) {}

std::vector<int> PutElements(SectionTable& table, int firstRow,
                             const std::vector<ElementInput>& elements) {
    std::vector<int> rows = EmptyRowsFrom(table, firstRow);
    if (rows.size() < elements.size())
        throw NotEnoughRows(static_cast<int>(elements.size()), static_cast<int>(rows.size()));
    rows.resize(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const int row = rows[i];
        const ElementInput& e = elements[i];
        Row& r = table.rows[row];
        r.shape = e.shape;
        r.numbers = {NumberEntry::Of(e.x), NumberEntry::Of(e.y), NumberEntry::Of(e.width),
                     NumberEntry::Of(e.height),
                     // Only a circle has a radius: the cell stays empty for the others, as typed
                     // rows leave it.
                     e.shape == ElementShape::Circle ? NumberEntry::Of(e.radius) : NumberEntry{}};
        r.deducted = e.deducted;
        ComputeRow(table, row);
    }
    return rows;
}

} // namespace zarnek::core
