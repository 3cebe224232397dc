#pragma once
// The unit every length of the table is given in, as the unit menu chooses it.

#include <cstdint>
#include <string>

namespace zarnek::core {

// The values are those the data file holds.
enum class Unit : std::int32_t { Metre = 0, Centimetre = 1 };

// "m" or "cm", as the panel, the rulers and the sheet name it.
constexpr const char* UnitName(Unit unit) {
    return unit == Unit::Centimetre ? "cm" : "m";
}

// The unit of a value of the given power of length, as the results are labelled in text: "m2",
// "cm4", or "°" for an angle (power 0).
inline std::string UnitText(int power, Unit unit) {
    if (power == 0)
        return "°";
    return UnitName(unit) + (power > 1 ? std::to_string(power) : "");
}

// 1000 or 10: what the figure's scale and the shape tables' millimetres are converted by.
constexpr double MillimetresPerUnit(Unit unit) {
    return unit == Unit::Centimetre ? 10.0 : 1000.0;
}

} // namespace zarnek::core
