#pragma once
// The materials a section is usually made of, as the material dialog offers them: each with its
// moduli from a named source.

#include "section_table.h"

#include <optional>
#include <string>
#include <vector>

namespace zarnek::core {

// Poisson's ratios that make G from E: metals and concrete.
inline constexpr double kMetalPoisson = 0.3;
inline constexpr double kConcretePoisson = 0.2;

// The Young's modulus of concrete in N/mm² from its design strength Fc (N/mm²) and its unit
// weight γ (kN/m³): E = 3.35×10⁴ × (γ/24)² × (Fc/60)^(1/3), the formula of the Japanese standard
// for reinforced concrete structures.
double ConcreteModulus(double Fc, double unitWeight);

// The unit weight that formula takes for normal concrete of strength Fc: that of reinforced
// concrete less 1.0 for the bars, 24, 24.5 or 25 kN/m³ by Fc up to 36, 48 and 60.
double ConcreteUnitWeight(double Fc);

// "コンクリート Fc24", its E from the formula and G with ν = 0.2; nothing for an Fc or γ that is
// not a positive number.
std::optional<Material> Concrete(double Fc, double unitWeight);

struct MaterialPreset {
    Material material;
    std::string source; // where the moduli come from, as the help names it
};

// Steel, stainless steel, aluminium alloy, then the timber and glulam strength classes.
const std::vector<MaterialPreset>& MaterialPresets();

} // namespace zarnek::core
