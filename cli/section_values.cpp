/*
 * Turns the region's and the torsion's results into finished text lines, four for the region and
 * five more when the torsion was computed. Values are formatted here, so a line carries only text
 * and the power of its unit.
 */
#include "section_values.h"

#include <string>

namespace zarnek::cli {

std::vector<ValueLine> SectionValueLines(const section::SectionValues& values,
                                         const core::CompositeProperties& section,
                                         core::Unit unit) {
    const section::Region& r = values.region;
    // With an error in the region its areas and its count go blank, but their lines stay in place.
    auto regionValue = [&](double v) {
        return r.error.empty() ? core::FurtherValueText(v, 2, section, unit) : std::string();
    };
    const std::string count = r.error.empty() ? std::to_string(r.parts) : std::string();
    // The count is padded on the left to 12 characters: "3" gets 11 blanks. The size test keeps
    // the unsigned subtraction from wrapping.
    std::vector<ValueLine> lines = {
        {"実断面積　　　　　　A       ", regionValue(r.area), 2},
        {"重なり面積　　　　　        ", regionValue(r.overlapArea), 2},
        {"断面外の欠損面積　　        ", regionValue(r.holesOutsideArea), 2},
        {"断面の数　　　　　　        ",
         std::string(count.size() < 12 ? 12 - count.size() : 0, ' ') + count, std::nullopt},
    };
    if (!values.torsion)
        return lines;
    const section::Torsion& t = *values.torsion;
    // J, Iw, xs and ys as the further values window and the sheet write them.
    const core::TorsionTexts torsion = section::FormatTorsion(t, section, unit);
    // Captions and texts are paired by index, so both must keep the order J, Iw, xs, ys.
    lines.insert(
        lines.end(),
        {
            {core::kTorsionCaptions[0], torsion[0], 4},
            {core::kTorsionCaptions[1], torsion[1], 6},
            {core::kTorsionCaptions[2], torsion[2], 1},
            {core::kTorsionCaptions[3], torsion[3], 1},
            {"ねじりの計算　　　　        ",
             std::string(section::TorsionStatusWord(t.status)) + " (" + std::to_string(t.elements) +
                 " 要素)" +
                 (t.failure == section::Failure::None ? "" : ": " + section::TorsionReason(t)),
             std::nullopt},
        });
    return lines;
}

} // namespace zarnek::cli
