#pragma once
// The region and the torsion of a section for calc: its JSON members and its text lines.

#include "core/composite.h"
#include "section/section_values.h"

#include <optional>
#include <string>
#include <vector>

namespace zarnek::cli {

// {"area", "overlap_area", "holes_outside_area", "parts"}, null where the region failed.
template <typename JsonObject> std::string RegionJson(const section::Region& r) {
    auto value = [&](double v) { return r.error.empty() ? std::optional(v) : std::nullopt; };
    return JsonObject()
        .Add("area", value(r.area))
        .Add("overlap_area", value(r.overlapArea))
        .Add("holes_outside_area", value(r.holesOutsideArea))
        .Add("parts", value(r.parts))
        .Text();
}

// {"J", "Iw", "xs", "ys", "J_error", "Iw_error", "status", "elements", "reason"}, null where a
// value is not defined, the errors the estimated relative errors of J and Iw, the status word
// saying why, and why the values failed (null unless they did).
template <typename JsonObject> std::string TorsionJson(const section::Torsion& t) {
    return JsonObject()
        .Add("J", t.J)
        .Add("Iw", t.Iw)
        .Add("xs", t.xs)
        .Add("ys", t.ys)
        .Add("J_error", t.JError)
        .Add("Iw_error", t.IwError)
        .Add("status", std::string("\"") + section::TorsionStatusWord(t.status) + "\"")
        .Add("elements", std::optional<double>(t.elements))
        .Add("reason", t.failure == section::Failure::None
                           ? std::string("null")
                           : JsonObject::String(section::TorsionReason(t)))
        .Text();
}

// A line of the text output: caption, value text (blank when not defined) and the power of the
// unit, none for a count.
struct ValueLine {
    const char* caption;
    std::string text;
    std::optional<int> unitPower;
};

// The region's lines, then the torsion's when it was computed.
std::vector<ValueLine> SectionValueLines(const section::SectionValues& values,
                                         const core::CompositeProperties& section, core::Unit unit);

} // namespace zarnek::cli
