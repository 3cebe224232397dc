// The region, the mesh and the torsion of a built-up section, as the detail window asks for them
// after each change of the table. The peak memory of the process is reported beside the times.

#include "core/element.h"
#include "core/shapes.h"
#include "section/memory.h"
#include "section/torsion.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace zarnek::section {
namespace {

// The programs keep freed memory from their start; so do the benchmarks of what they run.
const bool kKeepsFreedMemory = (KeepFreedMemory(), true);

// H-300x300x10x15 (centimetres) with a 300 × 12 plate on its top flange.
core::SectionTable CoverPlatedH() {
    core::SectionTable t;
    t.UnitIsCm = core::Unit::Centimetre;
    auto rows =
        core::ShapeElements(*core::FindShape("H-300x300x10x15"), {}, core::Unit::Centimetre);
    rows.push_back({core::ElementShape::Rectangle, 0, 30, 30, 1.2});
    core::PutElements(t, 0, rows);
    return t;
}

// Fifty rectangles, triangles and sectors over one another, some deducted.
core::SectionTable MixedOverlapping() {
    std::vector<core::ElementInput> rows;
    for (int i = 0; i < core::kRows; ++i) {
        const double offset = i * 0.25;
        const bool deducted = i % 7 == 6;
        if (i % 3 == 2)
            rows.push_back({core::ElementShape::Circle, offset - 5, 2 - offset,
                            double(i * 37 % 720 - 360), double(i * 53 % 360), 0.5 + offset,
                            deducted});
        else
            rows.push_back({core::ShapeAt(i % 3), offset - 5, 2 - offset, i % 2 ? 1.5 : -0.75,
                            0.5 + offset, 0, deducted});
    }
    core::SectionTable t;
    core::PutElements(t, 0, rows);
    return t;
}

// A box 1000 × 600 mm of flanges 12 mm and webs 10 mm thick, stiffened inside by 46 flat bars
// 8 to 12 mm thick: fifty plates, none of them a sliver.
core::SectionTable StiffenedBox() {
    std::vector<core::ElementInput> rows = {{core::ElementShape::Rectangle, 0, 0, 1000, 12},
                                            {core::ElementShape::Rectangle, 0, 588, 1000, 12},
                                            {core::ElementShape::Rectangle, 0, 12, 10, 576},
                                            {core::ElementShape::Rectangle, 990, 12, 10, 576}};
    auto thickness = [&] { return 8.0 + static_cast<double>(rows.size() % 5); };
    for (int k = 1; k <= 15; ++k)
        for (const double y : {12.0, 488.0}) {
            const double t = thickness();
            rows.push_back({core::ElementShape::Rectangle, 1000.0 * k / 16 - t / 2, y, t, 100});
        }
    for (int k = 1; k <= 8; ++k)
        for (const double x : {10.0, 910.0}) {
            const double t = thickness();
            rows.push_back({core::ElementShape::Rectangle, x, 12 + 576.0 * k / 9 - t / 2, 80, t});
        }
    core::SectionTable t;
    core::PutElements(t, 0, rows);
    return t;
}

// A reinforced concrete beam 30 × 60 cm with four bars of 2.2 cm, the concrete under them
// deducted, n = 15 for the bars.
core::SectionTable ReinforcedBeam() {
    std::vector<core::ElementInput> rows = {{core::ElementShape::Rectangle, 0, 0, 30, 60}};
    for (const double x : {5.0, 11.67, 18.33, 25.0})
        for (const bool deducted : {true, false})
            rows.push_back({core::ElementShape::Circle, x, 5, 0, 360, 1.1, deducted});
    core::SectionTable t;
    t.UnitIsCm = core::Unit::Centimetre;
    core::PutElements(t, 0, rows);
    t.materials = {{"コンクリート", 205000.0 / 15, 205000.0 / 15 / 2.4}, core::Steel()};
    for (int row = 1; row < 9; ++row)
        t.rows[row].material = row % 2 == 0 ? 1 : 0;
    return t;
}

// The fifty elements below of three materials in turn.
core::SectionTable OfThreeMaterials(core::SectionTable t) {
    // Moduli near each other, so that no deduction leaves material of no stiffness.
    t.materials = {core::Steel(), {"鋼材２", 225500, 86700}, {"鋼材３", 246000, 94600}};
    for (int row = 0; row < core::kRows; ++row)
        t.rows[row].material = row % 3;
    return t;
}

void ReportPeakMemory(benchmark::State& state, const Torsion& t) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
    state.counters["triangles"] = t.elements;
    state.counters["coarsened"] = t.status == TorsionStatus::Coarsened;
    state.counters["J_error"] = t.JError.value_or(-1);
    state.counters["Iw_error"] = t.IwError.value_or(-1);
}

void RegionAndTorsion(benchmark::State& state, const core::SectionTable& table) {
    Torsion t;
    for (auto _ : state) {
        t = ComputeTorsion(BuildRegion(table));
        benchmark::DoNotOptimize(t);
    }
    ReportPeakMemory(state, t);
}

void BM_CoverPlatedH(benchmark::State& state) {
    RegionAndTorsion(state, CoverPlatedH());
}
BENCHMARK(BM_CoverPlatedH)->Unit(benchmark::kMillisecond);

void BM_FiftyOverlappingElements(benchmark::State& state) {
    RegionAndTorsion(state, MixedOverlapping());
}
BENCHMARK(BM_FiftyOverlappingElements)->Unit(benchmark::kMillisecond);

void BM_FiftyOverlappingElementsOfThreeMaterials(benchmark::State& state) {
    RegionAndTorsion(state, OfThreeMaterials(MixedOverlapping()));
}
BENCHMARK(BM_FiftyOverlappingElementsOfThreeMaterials)->Unit(benchmark::kMillisecond);

void BM_StiffenedBox(benchmark::State& state) {
    RegionAndTorsion(state, StiffenedBox());
}
BENCHMARK(BM_StiffenedBox)->Unit(benchmark::kMillisecond);

void BM_ReinforcedConcreteBeam(benchmark::State& state) {
    RegionAndTorsion(state, ReinforcedBeam());
}
BENCHMARK(BM_ReinforcedConcreteBeam)->Unit(benchmark::kMillisecond);

void BM_RegionOfFiftyOverlappingElements(benchmark::State& state) {
    const core::SectionTable table = MixedOverlapping();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildRegion(table));
}
BENCHMARK(BM_RegionOfFiftyOverlappingElements)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zarnek::section
