#include "result_texts.h"

#include "number_text.h"
#include "printf_format.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zarnek::core {

const std::array<const char*, kPanelLines> kPanelCaptions = {
    "断面積　　　ΣＡ    ", "断面二次　　ΣＩnx  ", "モーメント　ΣＩny  ", "　　　　　　ΣＩx   ",
    "　　　　　　ΣＩy   ", "重心位置　　ΣＸo   ", "　　　　　　ΣＹo   ", "断面係数　　ΣＺx1  ",
    "　　　　　　ΣＺx2  ", "　　　　　　ΣＺy1  ", "　　　　　　ΣＺy2  ",
};

const std::array<int, kPanelLines> kPanelUnitPowers = {2, 4, 4, 4, 4, 1, 1, 3, 3, 3, 3};

const std::array<const char*, kExtendedLines> kExtendedCaptions = {
    "断面相乗モーメント　ΣＩxy  ",  "主軸の角度　　　　　θ      ",  "主断面二次モーメントＩu     ",
    "　　　　　　　　　　Ｉv     ", "断面二次半径　　　　ix      ", "　　　　　　　　　　iy      ",
    "　　　　　　　　　　iu      ", "　　　　　　　　　　iv      ", "塑性断面係数　　　　Zpx     ",
    "　　　　　　　　　　Zpy     ", "塑性中立軸　　　　　yp      ", "　　　　　　　　　　xp      ",
    "断面一次モーメント　Sx      ", "　　　　　　　　　　Sy      ",
};

const std::array<int, kExtendedLines> kExtendedUnitPowers = {4, 0, 4, 4, 1, 1, 1,
                                                             1, 3, 3, 1, 1, 3, 3};

const std::array<const char*, kTorsionLines> kTorsionCaptions = {
    "ねじり定数　　　　　J       ",
    "曲げねじり定数　　　Iw      ",
    "せん断中心　　　　　xs      ",
    "　　　　　　　　　　ys      ",
};

const std::array<int, kTorsionLines> kTorsionUnitPowers = {4, 6, 1, 1};

namespace {

// What the panel shows for a section modulus whose fibre lies on the centroidal axis; no other
// output takes it for a value.
constexpr double kMissingModulus = 3.4e38;

enum class PanelFormat { SixDecimals, TwoDecimals, Scientific };

// A further value below this share of what the section's size makes of its unit is rounding.
constexpr double kNegligibleShare = 1e-12;

PanelFormat ChooseFormat(const CompositeProperties& s, Unit unit) {
    const double limit = unit == Unit::Centimetre ? 1e9 : 1e5;
    if (s.Ix >= limit || s.Iy >= limit)
        return PanelFormat::Scientific;
    return unit == Unit::Centimetre ? PanelFormat::TwoDecimals : PanelFormat::SixDecimals;
}

std::string PanelText(double value, PanelFormat format) {
    // Fixed notation would be too long to read from 1E18 on; the missing-modulus marker
    // then reads 3.4E38.
    const bool general =
        !std::isfinite(value) || (format != PanelFormat::Scientific && std::fabs(value) >= 1e18);
    if (general)
        return PadLeft(NumberText(value), 12);
    const std::string text = format == PanelFormat::Scientific    ? ScientificDecimals(value, 6)
                             : format == PanelFormat::SixDecimals ? FixedDecimals(value, 6)
                                                                  : FixedDecimals(value, 2);
    return PadLeft(WithoutNegativeZero(text), 12);
}

} // namespace

std::string PanelValueText(double value, const CompositeProperties& section, Unit unit) {
    return PanelText(value, ChooseFormat(section, unit));
}

std::string FurtherValueText(double value, int unitPower, const CompositeProperties& section,
                             Unit unit) {
    PanelFormat format = ChooseFormat(section, unit);
    const int decimals = format == PanelFormat::SixDecimals ? 6 : 2;
    // Fixed with d decimals shows four significant digits from 10^(3 − d) on.
    const double fourDigits = std::pow(10.0, 3 - decimals);
    // What rounding leaves of a zero (the warping constant of a pipe) is no value to show in
    // full: below 1E-12 of the section's size to the value's power it stays in the fixed form.
    const SectionExtents& e = section.extents;
    const double size = std::max(e.xmax - e.xmin, e.ymax - e.ymin);
    const double rounding = kNegligibleShare * std::pow(size, unitPower);
    if (format != PanelFormat::Scientific && unitPower >= 2 && std::fabs(value) < fourDigits &&
        std::fabs(value) >= rounding && value != 0)
        format = PanelFormat::Scientific;
    return PanelText(value, format);
}

PanelTexts FormatPanel(const CompositeProperties& s, Unit unit) {
    PanelTexts texts;
    if (!HasValues(s))
        return texts;
    const auto modulus = [](std::optional<double> z) { return z.value_or(kMissingModulus); };
    const std::array<double, kPanelLines> values = {
        s.A,  s.Inx,          s.Iny,          s.Ix,           s.Iy,          s.Xo,
        s.Yo, modulus(s.Zx1), modulus(s.Zx2), modulus(s.Zy1), modulus(s.Zy2)};
    for (int i = 0; i < kPanelLines; ++i)
        texts[i] = PanelValueText(values[i], s, unit);
    return texts;
}

const char* PlasticStatusWord(PlasticStatus status) {
    switch (status) {
    case PlasticStatus::Ok:
        return "ok";
    case PlasticStatus::NoSection:
        return "no_section";
    case PlasticStatus::NoArea:
        return "no_area";
    case PlasticStatus::HolesOutside:
        return "holes_outside";
    case PlasticStatus::HolesOverlap:
        return "holes_overlap";
    case PlasticStatus::SeveralMaterials:
        return "several_materials";
    }
    return "";
}

std::string PlasticStatusNote(PlasticStatus status) {
    if (status == PlasticStatus::HolesOutside)
        return "控除要素が追加要素の外にはみ出しているため、塑性断面係数は求められません";
    if (status == PlasticStatus::HolesOverlap)
        return "控除要素どうしが重なっているため、塑性断面係数は求められません";
    if (status == PlasticStatus::SeveralMaterials)
        return "複数の材料からなる断面では材料ごとの強さが要るため、塑性断面係数は求められません";
    return "";
}

ExtendedTexts FormatExtended(const ExtendedProperties& e, const CompositeProperties& section,
                             Unit unit) {
    const std::array<std::optional<double>, kExtendedLines> values = {
        e.Ixy, e.theta, e.I1, e.I2, e.ix, e.iy, e.i1, e.i2, e.Zpx, e.Zpy, e.yp, e.xp, e.Sx, e.Sy};
    ExtendedTexts texts;
    for (int i = 0; i < kExtendedLines; ++i) {
        if (!values[i])
            continue;
        texts[i] = kExtendedUnitPowers[i] == 0
                       ? PadLeft(WithoutNegativeZero(FixedDecimals(*values[i], 2)), 12)
                       : FurtherValueText(*values[i], kExtendedUnitPowers[i], section, unit);
    }
    return texts;
}

} // namespace zarnek::core
