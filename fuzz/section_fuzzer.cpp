// Any bytes as a data file, through the region, the mesh and the torsion, of one material or of
// two: whatever the numbers, the computation ends in bounded time and memory without throwing, J
// is never negative, every value is finite, and a status of ok or coarsened has every value
// while failed has none and says why.

#include "fuzz_input.h"

#include "section/section_values.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace zarnek;
using fuzz::Fail;

void Check(const section::Torsion& t) {
    for (const auto& value : {t.J, t.Iw, t.xs, t.ys})
        if (value && !std::isfinite(*value))
            Fail("a value is not finite");
    if (t.J && *t.J < 0)
        Fail("J is negative");
    if (t.Iw && *t.Iw < 0)
        Fail("Iw is negative");
    const bool every = t.J && t.Iw && t.xs && t.ys;
    switch (t.status) {
    case section::TorsionStatus::Ok:
    case section::TorsionStatus::Coarsened:
        if (!every)
            Fail("a status of ok or coarsened with a value missing");
        break;
    case section::TorsionStatus::SeparateParts:
        if (!t.J || t.Iw || t.xs || t.ys)
            Fail("separate parts with other values than J");
        break;
    case section::TorsionStatus::NoArea:
    case section::TorsionStatus::Failed:
        if (t.J || t.Iw || t.xs || t.ys)
            Fail("values without area or from a failed solve");
        break;
    }
    if ((t.status == section::TorsionStatus::Failed) != (t.failure != section::Failure::None))
        Fail("a failure without its reason, or a reason without failure");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = fuzz::ReadInput(data, size);
    if (!read)
        return 0;
    core::SectionTable table;
    datafile::LoadRecords(read->data, table);
    // Inputs of an odd length are sections of steel and concrete, row by row in turn: the
    // interfaces between materials, their arcs and their weights.
    if (size % 2 == 1) {
        table.materials = {core::Steel(), {"concrete", 25000, 25000 / 2.4}};
        for (std::size_t row = 0; row < table.rows.size(); ++row)
            table.rows[row].material = static_cast<int>(row % 2);
    }
    // A sixth of the bound on triangles runs the same refinement and its stop at the bound, in
    // the time the fuzzer's instruments leave for an input.
    const section::SectionValues values =
        section::ComputeSectionValues(table, {.mesh = {.maxTriangles = 8000}});
    if (values.region.failure == section::Failure::Stopped)
        Fail("stopped without a stop flag");
    if (!values.torsion)
        Fail("no torsion though it was asked for");
    Check(*values.torsion);
    return 0;
}
