#include "core/materials.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarnek::core {
namespace {

TEST(Concrete, ModulusFollowsTheFormulaOfTheRcStandard) {
    // Fc 21 with the unit weight 23 kN/m³ of normal reinforced concrete less the bars: the
    // standard's tables give E = 2.17×10⁴ N/mm².
    EXPECT_EQ(ConcreteUnitWeight(21), 23);
    EXPECT_NEAR(ConcreteModulus(21, 23), 2.17e4, 0.005e4);
    EXPECT_EQ(ConcreteUnitWeight(40), 23.5);
    EXPECT_EQ(ConcreteUnitWeight(60), 24);

    const std::optional<Material> fc24 = Concrete(24, 23);
    ASSERT_TRUE(fc24);
    EXPECT_EQ(fc24->name, "コンクリート Fc24");
    EXPECT_DOUBLE_EQ(fc24->G, fc24->E / 2.4);
    for (const auto& [Fc, unitWeight] :
         {std::pair{0.0, 23.0}, {24.0, -1.0}, {NAN, 23.0}, {INFINITY, 23.0}, {24.0, 1e300}})
        EXPECT_FALSE(Concrete(Fc, unitWeight)) << Fc << " " << unitWeight;
}

// Every strength class as eurocodepy's eurocodes.json prints it (E0mean, Gmean).
TEST(MaterialPresets, TimberClassesAreThoseOfTheirSource) {
    const std::vector<std::tuple<const char*, double, double>> printed = {
        {"木材 C16", 8000, 500},      {"木材 C18", 9000, 560},      {"木材 C24", 11000, 690},
        {"木材 C30", 11500, 690},     {"木材 D24", 10000, 630},     {"木材 D30", 11000, 690},
        {"木材 D40", 13600, 810},     {"木材 D50", 14000, 880},     {"木材 D60", 17000, 1060},
        {"木材 D70", 20000, 1250},    {"集成材 GL20h", 8400, 650},  {"集成材 GL22h", 10500, 650},
        {"集成材 GL24h", 11500, 650}, {"集成材 GL26h", 12100, 650}, {"集成材 GL28h", 12600, 650},
        {"集成材 GL30h", 13600, 650}, {"集成材 GL32h", 14200, 650}, {"集成材 GL20c", 8300, 650},
        {"集成材 GL22c", 10400, 650}, {"集成材 GL24c", 11000, 650}, {"集成材 GL26c", 12000, 650},
        {"集成材 GL28c", 12500, 650}, {"集成材 GL30c", 13000, 650}, {"集成材 GL32c", 13500, 650},
    };
    const std::vector<MaterialPreset>& presets = MaterialPresets();
    ASSERT_EQ(presets.size(), 3 + printed.size());
    EXPECT_EQ(presets[0].material, Steel());
    EXPECT_EQ(presets[1].material.E, 193000);
    EXPECT_EQ(presets[2].material.E, 70000);
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const auto& [name, E, G] = printed[i];
        EXPECT_EQ(presets[3 + i].material, (Material{name, E, G}));
    }
}

} // namespace
} // namespace zarnek::core
