/*
 * Supplies section materials in two ways: a preset list built from metals and the parsed timber
 * table, and concrete computed on request from its strength and unit weight. Concrete and the
 * metals made by Metal derive G from E through a Poisson's ratio, while timber rows bring their
 * own G. ConcreteModulus applies its formula to whatever it is given; the range checks are in
 * Concrete.
 */
#include "materials.h"

#include "materials_table.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

namespace zarnek::core {
namespace {

MaterialPreset Metal(std::string name, double E, std::string source) {
    return {{std::move(name), E, ShearModulus(E, kMetalPoisson)}, std::move(source)};
}

double Number(const std::string& text) {
    // Text that does not start with a number leaves this 0 in place.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The timber table: one strength class a line, "class,type,standard,E,G" after the header.
void AddTimber(std::vector<MaterialPreset>& presets) {
    std::istringstream lines(kTimberTable);
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        // The first line that is neither empty nor a # comment is the header; exchange clears the
        // flag while skipping it.
        if (std::exchange(header, false))
            continue;
        std::istringstream fields(line);
        std::string grade, type, standard, E, G;
        std::getline(fields, grade, ',');
        std::getline(fields, type, ',');
        std::getline(fields, standard, ',');
        std::getline(fields, E, ',');
        std::getline(fields, G, ',');
        const std::string kind = type == "glulam" ? "集成材 " : "木材 ";
        presets.push_back({{kind + grade, Number(E), Number(G)}, standard});
    }
}

} // namespace

double ConcreteModulus(double Fc, double unitWeight) {
    // For Fc 60 and 24 kN/m³ both ratios are 1 and E is 33500; for Fc 24 and 23 kN/m³ it is about
    // 22669.
    return 3.35e4 * std::pow(unitWeight / 24, 2) * std::cbrt(Fc / 60);
}

double ConcreteUnitWeight(double Fc) {
    const double reinforced = Fc <= 36 ? 24 : Fc <= 48 ? 24.5 : 25;
    return reinforced - 1;
}

std::optional<Material> Concrete(double Fc, double unitWeight) {
    // Written as !(x > 0) so that NaN is refused too.
    if (!(Fc > 0) || !(unitWeight > 0) || !std::isfinite(Fc) || !std::isfinite(unitWeight))
        return std::nullopt;
    const double E = ConcreteModulus(Fc, unitWeight);
    // Finite input can still overflow in the square, as a unit weight of 1e200 does.
    if (!(E > 0) || !std::isfinite(E))
        return std::nullopt;
    std::ostringstream name;
    name << "コンクリート Fc" << Fc;
    return Material{name.str(), E, ShearModulus(E, kConcretePoisson)};
}

const std::vector<MaterialPreset>& MaterialPresets() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<MaterialPreset> presets = [] {
        std::vector<MaterialPreset> list = {
            {Steel(), "日本建築学会 鋼構造設計規準"},
            Metal("ステンレス鋼 SUS304", 193000, "日本ステンレス協会"),
            Metal("アルミニウム合金", 70000, "ウィキペディア「アルミニウム構造」"),
        };
        AddTimber(list);
        return list;
    }();
    return presets;
}

} // namespace zarnek::core
