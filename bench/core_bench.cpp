// One full recalculation of a 50-row table of mixed shapes, as loading a file does it.

#include "core/composite.h"
#include "core/element.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "core/result_texts.h"
#include "core/shapes.h"

#include <benchmark/benchmark.h>

namespace zarnek::core {
namespace {

// Rectangles, triangles and sectors in turn, some deducted, some sectors through direction 0.
SectionTable MixedTable() {
    SectionTable t;
    for (int row = 0; row < kRows; ++row) {
        const double offset = row * 0.25;
        core::SetInputText(t, ColShape, row, kShapeNames[row % 3]);
        core::SetInputText(t, ColX, row, NumberText(offset - 5));
        core::SetInputText(t, ColY, row, NumberText(2 - offset));
        if (row % 3 == 2) {
            core::SetInputText(t, ColWidth, row, NumberText(row * 37 % 720 - 360));
            core::SetInputText(t, ColHeight, row, NumberText(row * 53 % 360));
            core::SetInputText(t, ColRadius, row, NumberText(0.5 + offset));
        } else {
            core::SetInputText(t, ColWidth, row, NumberText(row % 2 ? 1.5 : -0.75));
            core::SetInputText(t, ColHeight, row, NumberText(0.5 + offset));
        }
        t.rows[row].deducted = row % 7 == 6;
    }
    return t;
}

void BM_RecalculateTable(benchmark::State& state) {
    SectionTable table = MixedTable();
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row)
            ComputeRow(table, row);
        const PanelTexts panel = FormatPanel(ComputeComposite(table), table.UnitIsCm);
        benchmark::DoNotOptimize(panel);
    }
}
BENCHMARK(BM_RecalculateTable);

void BM_Composite(benchmark::State& state) {
    SectionTable table = MixedTable();
    for (int row = 0; row < kRows; ++row)
        ComputeRow(table, row);
    for (auto _ : state) {
        const PanelTexts panel = FormatPanel(ComputeComposite(table), table.UnitIsCm);
        benchmark::DoNotOptimize(panel);
    }
}
BENCHMARK(BM_Composite);

// Every refresh computes these too; the composite above is the yardstick. Without deductions
// no hole pokes out of the section, so the plastic values are all computed.
void BM_CompositeWithExtended(benchmark::State& state) {
    SectionTable table = MixedTable();
    for (int row = 0; row < kRows; ++row) {
        table.rows[row].deducted = false;
        ComputeRow(table, row);
    }
    for (auto _ : state) {
        const CompositeProperties section = ComputeComposite(table);
        const ExtendedProperties extended = ComputeExtended(table, section);
        benchmark::DoNotOptimize(extended);
    }
}
BENCHMARK(BM_CompositeWithExtended);

// A name typed into the shape dialog, found near the end of the tables through its □ reading.
void BM_FindShape(benchmark::State& state) {
    BuiltInShapeSeries();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindShape("\u25A1-100x100x4"));
}
BENCHMARK(BM_FindShape);

} // namespace
} // namespace zarnek::core
