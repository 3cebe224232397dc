// Any text as a shape name, with an optional placement "x,y" on a second line: the lookup, the
// nearest names when none is found, and a found shape's rows at every rotation, put into a table
// and computed.

#include "core/composite.h"
#include "core/number_text.h"
#include "core/shapes.h"

#include <cstdint>
#include <string_view>

namespace {

using namespace zarnek;

core::ShapePlacement PlacementOf(std::string_view text) {
    core::ShapePlacement placement;
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return placement;
    placement.x = core::ParseNumber(text.substr(0, comma)).value_or(0);
    placement.y = core::ParseNumber(text.substr(comma + 1)).value_or(0);
    return placement;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view name = input.substr(0, lineEnd);
    const core::Shape* shape = core::FindShape(name);
    if (!shape) {
        core::ClosestShapeNames(name, 5);
        return 0;
    }
    core::ShapePlacement placement =
        PlacementOf(lineEnd == std::string_view::npos ? "" : input.substr(lineEnd + 1));
    for (const core::Unit unit : {core::Unit::Metre, core::Unit::Centimetre})
        for (const bool centroid : {false, true})
            for (const int rotation : {0, 90, 180, 270}) {
                placement.centroid = centroid;
                placement.rotation = rotation;
                core::SectionTable table;
                table.UnitIsCm = unit;
                core::PutElements(table, 0, core::ShapeElements(*shape, placement, unit));
                core::ComputeComposite(table);
            }
    return 0;
}
