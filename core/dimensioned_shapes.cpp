/*
 * Turns a typed name into a shape's dimensions, title and texts. The name is normalised, matched
 * to a form by its prefix and split at each x; its numbers are then checked singly and, once
 * placed as dimensions, against each other. An empty title in the result means the name fits no
 * form, while a title with a fault means it was read but gives no usable shape. The table of forms
 * drives both the reading and the list of patterns offered to callers.
 */
#include "dimensioned_shapes.h"

#include "number_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace zarnek::core {

namespace {

// How a prefix reads: the prefix the shape's name is written with, its title, and the names of
// the dimensions that follow it (a second list where a shorter or longer form is allowed).
struct NameForm {
    std::string_view prefix; // in lower case
    std::string_view written;
    std::string_view title;
    std::vector<std::string_view> columns, otherColumns;
};

// The two lists are equal where a form has only one length. An empty second list would still read
// correctly, but DimensionedForms would then add a bare pattern such as "FB-".
const std::array<NameForm, 7> kForms = {{
    {"bcr", "BCR", "冷間ロール成形角形鋼管 BCR295", {"H", "B", "t"}, {"H", "B", "t"}},
    {"bcp", "BCP", "冷間プレス成形角形鋼管 BCP235・BCP325", {"H", "B", "t"}, {"H", "B", "t"}},
    {"bh", "BH", "溶接H形鋼", {"H", "B", "tw", "tf"}, {"H", "B", "tw", "tf"}},
    {"bx", "BX", "溶接組立箱形断面", {"H", "B", "t"}, {"H", "B", "tw", "tf"}},
    {"fb", "FB", "平鋼", {"b", "t"}, {"b", "t"}},
    {"pl", "PL", "鋼板", {"b", "t"}, {"b", "t"}},
    {"ct", "CT", "CT形鋼", {"H", "B", "t1", "t2"}, {"H", "B", "t1", "t2"}},
}};

// The name in lower case without blanks, × read as x; hyphens stay, as a dimension may be
// typed negative.
std::string Lowered(std::string_view name) {
    constexpr std::string_view kTimes = "\u00D7";
    std::string lowered;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.substr(i).starts_with(kTimes)) {
            lowered += 'x';
            // The loop's own increment passes the last byte of the sign, so its remaining bytes
            // never reach the result.
            i += kTimes.size() - 1;
        } else if (name[i] >= 'A' && name[i] <= 'Z') {
            lowered += static_cast<char>(name[i] - 'A' + 'a');
        } else if (name[i] != ' ' && name[i] != '\t') {
            lowered += name[i];
        }
    }
    return lowered;
}

constexpr std::string_view kSquareTee = "T形断面・フィレットなし";

// Splits at every x and returns at least one piece; doubled or trailing x gives empty pieces. The
// pieces are views, so the text must outlive them.
std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('x', start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

// Two passes let a non-positive number anywhere win over one out of range: 200000 and -5 give
// NotPositive. The negated test also catches NaN.
DimensionFault FaultOfNumbers(const std::vector<double>& v) {
    for (const double value : v)
        if (!(value > 0))
            return DimensionFault::NotPositive;
    for (const double value : v)
        if (value < kSmallestDimensionMm || value > kLargestDimensionMm)
            return DimensionFault::OutOfRange;
    return DimensionFault::None;
}

// The dimensions in the order the name gives them; the fault of the shape they make.
DimensionFault FaultOfShape(std::string_view prefix, const ShapeDimensions& s) {
    // Equality is a fault too: BH-200x100x5x100 has 2·100 = 200, not below 200, so no web height
    // would remain.
    if (prefix == "bh" && !(s.web < s.width))
        return DimensionFault::WebTooThick;
    if (prefix == "bh" && !(2 * s.flange < s.height))
        return DimensionFault::FlangesTooThick;
    if (prefix == "bx" && !(2 * s.web < s.width))
        return DimensionFault::WebTooThick;
    if (prefix == "bx" && !(2 * s.flange < s.height))
        return DimensionFault::FlangesTooThick;
    // A tee has a fillet on both sides of its web but only one below its flange, hence 2r across
    // and r down. The radius must already be set.
    if (prefix == "ct" && !(s.web + 2 * s.radius < s.width))
        return DimensionFault::WebTooThick;
    if (prefix == "ct" && !(s.flange + s.radius < s.height))
        return DimensionFault::FlangesTooThick;
    return DimensionFault::None;
}

ShapeKind KindOf(std::string_view prefix) {
    if (prefix == "bh")
        return ShapeKind::HSection;
    if (prefix == "bx")
        return ShapeKind::Box;
    if (prefix == "ct")
        return ShapeKind::Tee;
    return ShapeKind::Plate;
}

// Needs as many numbers as the form has; a three-number tube would read past the end at v[3].
// FB-100x9 becomes height 9, width 100 and thickness 9, and a box with one thickness uses it for
// webs and flanges alike.
ShapeDimensions DimensionsOf(std::string_view prefix, const std::vector<double>& v) {
    if (prefix == "fb" || prefix == "pl")
        return {v[1], v[0], v[1], v[1], 0, 0};
    if (prefix == "bx" && v.size() == 3)
        return {v[0], v[1], v[2], v[2], 0, 0};
    return {v[0], v[1], v[2], v[3], 0, 0};
}

// The rolled H-shape a tee of those dimensions is cut from, if a table has it.
const Shape* ParentOfTee(const ShapeDimensions& s) {
    // A tee is half the depth of its parent, so CT-100x200x8x12 looks for H-200x200x8x12.
    const Shape* parent = FindShape("H-" + NumberText(2 * s.height) + "x" + NumberText(s.width) +
                                    "x" + NumberText(s.web) + "x" + NumberText(s.flange));
    return parent && parent->kind == ShapeKind::HSection ? parent : nullptr;
}

} // namespace

DimensionedShape ReadDimensionedShape(std::string_view name) {
    const std::string lowered = Lowered(name);
    const auto form = std::find_if(kForms.begin(), kForms.end(), [&](const NameForm& f) {
        return lowered.starts_with(f.prefix);
    });
    if (form == kForms.end())
        return {};
    std::string_view rest = std::string_view(lowered).substr(form->prefix.size());
    // Only one hyphen is a separator; a second stays with the first number as its sign.
    if (rest.starts_with('-'))
        rest.remove_prefix(1);
    const std::vector<std::string_view> pieces = Pieces(rest);
    if (pieces.size() != form->columns.size() && pieces.size() != form->otherColumns.size())
        return {};
    std::vector<double> numbers;
    for (const std::string_view piece : pieces) {
        const std::optional<double> number = ParseNumber(piece);
        if (!number)
            return {};
        numbers.push_back(*number);
    }
    // The title is set before the fault is looked at, so that callers can tell a bad dimension
    // from an unknown name.
    DimensionedShape result{std::string(form->title), FaultOfNumbers(numbers), {}};
    if (result.fault != DimensionFault::None)
        return result;
    if (form->prefix == "bcr" || form->prefix == "bcp") {
        result.fault = DimensionFault::NoCornerRule; // the tables hold every size with a radius
        return result;
    }
    Shape& shape = result.shape;
    shape.kind = KindOf(form->prefix);
    shape.size = DimensionsOf(form->prefix, numbers);
    if (shape.kind == ShapeKind::Tee) {
        const Shape* parent = ParentOfTee(shape.size);
        // Must come before FaultOfShape, whose tee limits include the radius.
        shape.size.radius = parent ? parent->size.radius : 0;
        if (!parent)
            result.title = kSquareTee;
    }
    result.fault = FaultOfShape(form->prefix, shape.size);
    // The name is rebuilt in one spelling: "bh 200×100×5×8" becomes BH-200x100x5x8.
    shape.name = std::string(form->written) + "-";
    const std::vector<std::string_view>& columns =
        pieces.size() == form->columns.size() ? form->columns : form->otherColumns;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string number = NumberText(numbers[i]);
        shape.name += (i ? "x" : "") + number;
        shape.dimensionText += (i ? ", " : "") + std::string(columns[i]) + "=" + number;
    }
    if (shape.size.radius > 0)
        shape.dimensionText += ", r=" + NumberText(shape.size.radius);
    return result;
}

std::vector<DimensionedForm> DimensionedForms() {
    std::vector<DimensionedForm> forms;
    for (const NameForm& form : kForms)
        for (const auto* columns : {&form.columns, &form.otherColumns}) {
            std::string pattern = std::string(form.written) + "-";
            for (std::size_t i = 0; i < columns->size(); ++i)
                pattern += (i ? "x" : "") + std::string((*columns)[i]);
            // Equal lists give the same pattern twice in a row, so comparing with the last entry
            // is enough; BX keeps both of its patterns.
            if (forms.empty() || forms.back().pattern != pattern)
                forms.push_back({pattern, std::string(form.title)});
        }
    return forms;
}

// A table's shape wins over a reading by dimensions, and `dimensioned` then stays empty. Otherwise
// the result points into `dimensioned`, which must outlive it and not be reused meanwhile.
const Shape* ShapeOfName(std::string_view name, DimensionedShape& dimensioned) {
    dimensioned = {};
    if (const Shape* shape = FindShape(name))
        return shape;
    dimensioned = ReadDimensionedShape(name);
    return !dimensioned.title.empty() && dimensioned.fault == DimensionFault::None
               ? &dimensioned.shape
               : nullptr;
}

} // namespace zarnek::core
