#include "section_values.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace zarnek::section {

namespace {

// Areas below this share of the square of the section's size are the arcs' chords, not the
// user's drawing.
constexpr double kNegligibleArea = 1e-9;

// "8.00 cm²": an area as the panel writes its number, with its unit.
std::string AreaText(double area, const core::CompositeProperties& section, core::Unit unit) {
    const std::string number = core::PanelValueText(area, section, unit);
    return number.substr(std::min(number.find_first_not_of(' '), number.size())) + " " +
           core::UnitName(unit) + "²";
}

// Why the torsion values failed, as the window and the sheet say it.
std::string FailureNote(Failure failure) {
    switch (failure) {
    case Failure::None:
    case Failure::Shape:
        break;
    case Failure::TooComplex:
        return "断面の形が複雑すぎるため、ねじり定数などは求められません";
    case Failure::Overflow:
        return "値が大きすぎるため、ねじり定数などは求められません";
    case Failure::Inaccurate:
        return "十分な精度で解けないため、ねじり定数などは求められません";
    case Failure::OutOfMemory:
        return "メモリが足りないため、ねじり定数などは求められません";
    case Failure::Stopped:
        return "計算を中止したため、ねじり定数などは求められません";
    case Failure::NonPositiveModulus:
        return "弾性係数の和が正でない部分があるため、ねじり定数などは求められません";
    }
    return "断面の形を処理できないため、ねじり定数などは求められません";
}

// The names of two different materials that overlap.
using MaterialPair = std::optional<std::pair<std::string, std::string>>;

// Area counted more than once: first where elements of one material overlap each other, then
// for each pair of materials that overlap, in the order of the materials.
std::vector<std::pair<double, MaterialPair>> Overlaps(const Region& region) {
    if (region.materialNames.empty())
        return {{region.overlapArea, std::nullopt}};
    std::vector<std::pair<double, MaterialPair>> overlaps{{0, std::nullopt}};
    for (const MaterialOverlap& o : region.materialOverlaps) {
        if (o.first == o.second)
            overlaps.front().first += o.area;
        else
            overlaps.push_back({o.area, std::pair{region.materialNames.at(std::size_t(o.first)),
                                                  region.materialNames.at(std::size_t(o.second))}});
    }
    return overlaps;
}

// "0.52%": a relative error in per cent to two digits.
std::string PercentText(double error) {
    char text[32];
    const double percent = 100 * error;
    std::snprintf(text, sizeof text, percent < 10 ? "%.2g%%" : "%.0f%%", percent);
    return text;
}

// "誤差 0.01% 以下": the estimated error rounded up to a power of ten per cent, at least 0.01%.
std::string AccuracyWords(double error) {
    const double percent = std::pow(10.0, std::max(-2.0, std::ceil(std::log10(100 * error))));
    char text[48];
    std::snprintf(text, sizeof text, "誤差 %g%% 以下", percent);
    return text;
}

} // namespace

std::string TorsionStatusNote(const Torsion& torsion) {
    switch (torsion.status) {
    case TorsionStatus::Ok:
        return "";
    case TorsionStatus::Coarsened:
        return "要素分割が上限に達したため、ねじり定数などは粗い分割で計算しています（推定誤差 " +
               PercentText(LargestError(torsion)) + "）";
    case TorsionStatus::SeparateParts:
        return "断面が分かれているため、せん断中心と曲げねじり定数は求められません"
               "（ねじり定数は各部分の和です）";
    case TorsionStatus::NoArea:
        return "材料のある部分がないため、ねじり定数などは求められません";
    case TorsionStatus::Failed:
        break;
    }
    return FailureNote(torsion.failure);
}

SectionValues ComputeSectionValues(const core::SectionTable& table,
                                   const SectionValuesRequest& request) {
    SectionValues values;
    try {
        values.region = BuildRegion(table, request.stop);
    } catch (...) {
        values = FailedSectionValues(CurrentFailure());
        if (!request.torsion)
            values.torsion.reset();
        return values;
    }
    if (!request.torsion)
        return values;
    try {
        values.torsion = ComputeTorsion(values.region, request.mesh, request.stop);
    } catch (...) {
        values.torsion = FailedTorsion(CurrentFailure());
    }
    return values;
}

SectionValues FailedSectionValues(const FailureReason& reason) {
    SectionValues values;
    values.region.failure = reason.failure == Failure::None ? Failure::Shape : reason.failure;
    values.region.error =
        reason.detail.empty() ? FailureText(values.region.failure) : reason.detail;
    values.torsion = FailedTorsion(reason);
    return values;
}

core::TorsionTexts FormatTorsion(const Torsion& torsion, const core::CompositeProperties& section,
                                 core::Unit unit) {
    core::TorsionTexts texts;
    if (!core::HasMeaningfulValues(section))
        return texts;
    const std::optional<double> values[] = {torsion.J, torsion.Iw, torsion.xs, torsion.ys};
    for (int line = 0; line < core::kTorsionLines; ++line)
        if (values[line])
            texts[line] = core::FurtherValueText(*values[line], core::kTorsionUnitPowers[line],
                                                 section, unit);
    return texts;
}

std::vector<std::string> RegionNotes(const Region& region, const core::CompositeProperties& section,
                                     core::Unit unit) {
    std::vector<std::string> notes;
    if (!core::HasMeaningfulValues(section))
        return notes;
    const double negligible = kNegligibleArea * region.size * region.size;
    if (region.error.empty())
        for (const auto& [overlap, materials] : Overlaps(region))
            if (overlap > negligible)
                notes.push_back(materials ? materials->first + "と" + materials->second +
                                                "の重なり " + AreaText(overlap, section, unit) +
                                                " は両方で数えられています"
                                          : "重なり " + AreaText(overlap, section, unit) +
                                                " が二重に計算されています");
    if (region.error.empty() && region.holesOutsideArea > negligible)
        notes.push_back("材料のない所で " + AreaText(region.holesOutsideArea, section, unit) +
                        " が控除されています");
    return notes;
}

std::vector<std::string> TorsionNotes(const Torsion& torsion,
                                      const core::CompositeProperties& section) {
    if (!core::HasMeaningfulValues(section))
        return {};
    std::vector<std::string> notes;
    if (std::string note = TorsionStatusNote(torsion); !note.empty())
        notes.push_back(std::move(note));
    // How accurate the values are, unless the note on a coarse mesh says it already.
    if (torsion.status == TorsionStatus::Ok && torsion.JError)
        notes.push_back("ねじり定数などの" + AccuracyWords(LargestError(torsion)));
    else if (torsion.status == TorsionStatus::SeparateParts && torsion.JError)
        notes.push_back("ねじり定数の" + AccuracyWords(*torsion.JError));
    return notes;
}

} // namespace zarnek::section
