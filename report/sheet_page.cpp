#include "sheet_page.h"

#include "core/grid_format.h"
#include "core/number_text.h"
#include "core/printf_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarnek::report {

using platform::Truncate;

namespace {

// The lines of one array, then of another.
template <typename T, std::size_t N, std::size_t M>
std::array<T, N + M> Joined(const std::array<T, N>& first, const std::array<T, M>& second) {
    std::array<T, N + M> joined;
    std::copy(first.begin(), first.end(), joined.begin());
    std::copy(second.begin(), second.end(), joined.begin() + N);
    return joined;
}

// The note on the plastic values, then those on the region and the torsion.
std::vector<std::string> NotesOf(const ExtendedBlock& block) {
    std::vector<std::string> notes;
    if (!block.note.empty())
        notes.push_back(block.note);
    notes.insert(notes.end(), block.sectionNotes.begin(), block.sectionNotes.end());
    return notes;
}

struct PlacedText {
    double cell;
    double fontHeights; // below the header's top
    const char* text;
};

constexpr PlacedText kHeadings[] = {
    {1.3, 1.1, "NO."},     {6.0, 1.1, "形　状"},     {13.5, 0.5, "Ｘ座標"},
    {21.5, 0.5, "Ｙ座標"}, {29.0, 0.5, "幅･開始角"}, {39.0, 0.5, "高･終了角"},
    {50.5, 0.5, "半　径"}, {60.0, 0.5, "断面積Ａ"},  {72.5, 0.5, "Ｉnx"},
    {83.5, 0.5, "Ｉny"},   {94.9, 0.5, "Ｉx"},       {105.9, 0.5, "Ｉy"},
    {114.0, 0.5, "追加+"}, {114.0, 1.8, "控除-"},
};

constexpr double kUnitLine = 1.8; // font heights below the header's top

struct UnitHeading {
    double cell;
    const char* metres;
    const char* centimetres;
};

constexpr UnitHeading kUnitHeadings[] = {
    {14.7, "(m)", "(cm)"},       {22.7, "(m)", "(cm)"}, {30.2, "(m,度)", "(cm,度)"},
    {40.2, "(m,度)", "(cm,度)"}, {51.7, "(m)", "(cm)"},
};

struct PoweredUnitHeading {
    double cell;
    int power;
};

constexpr PoweredUnitHeading kPoweredUnitHeadings[] = {
    {62.0, 2}, {73.0, 4}, {84.0, 4}, {95.0, 4}, {106.0, 4},
};

// Where each of the thirteen contents of a row starts.
constexpr double kContentCells[] = {0.5,  6.0,  12.5, 20.5, 29.5,  39.5, 49.5,
                                    58.2, 69.2, 80.2, 91.2, 102.2, 115.0};

// The left edges of the thirteen columns in cells: the frame, then the twelve rules.
constexpr std::array<int, 13> ColumnEdges() {
    std::array<int, 13> edges{};
    int cell = 1;
    for (std::size_t column = 0; column < kColumnCells.size(); ++column) {
        cell += kColumnCells[column] + 1;
        edges[column + 1] = cell;
    }
    return edges;
}
constexpr std::array<int, 13> kColumnEdges = ColumnEdges();

// The footer's top above the page's bottom edge: below every table row and block, which keep
// 10 mm from it.
constexpr double kFooterAboveBottomMm = 8;

// How far texts start right of the rule on their left. A table cell's number keeps at least
// the clearance, or a negative one as long as its format allows would touch the rule; in the
// boxes of values a value of twelve characters still ends before its unit.
constexpr double kRuleClearanceMm = 0.75;
constexpr double kValueInsetMm = 1;
constexpr double kCaptionInsetMm = 2;

// A caption of the results is a label of so many characters, padded with ideographic spaces,
// and then the symbol; each is written in its own column of the box. The label of a line that
// continues a group is blank.
struct CaptionParts {
    std::string label, symbol;
};

CaptionParts SplitCaption(std::string_view caption, int labelChars) {
    constexpr std::string_view kIdeographicSpace = "　";
    std::size_t end = 0;
    for (int chars = 0; chars < labelChars && end < caption.size(); ++chars)
        do
            ++end;
        while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80);
    std::string_view label = caption.substr(0, end), symbol = caption.substr(end);
    while (label.ends_with(kIdeographicSpace))
        label.remove_suffix(kIdeographicSpace.size());
    while (symbol.ends_with(' '))
        symbol.remove_suffix(1);
    return {std::string(label), std::string(symbol)};
}

// The table of materials: the left edges of its columns and its right edge, in cells, and
// their headings.
constexpr std::array<double, 6> kMaterialColumnCells = {0, 6, 38, 52, 66, 78};
constexpr std::array<const char*, 5> kMaterialHeadings = {"番号", "名称", "E (N/mm²)", "G (N/mm²)",
                                                          "n"};

std::vector<std::string> MaterialContents(const core::SectionTable& table, int material) {
    const core::Material& m = table.materials[material];
    return {std::to_string(material + 1), m.name, core::SixDigitText(m.E), core::SixDigitText(m.G),
            core::SixDigitText(core::MaterialRatio(table, material))};
}

std::string InputNumber(const core::NumberEntry& entry) {
    return entry.value ? core::PadLeft(core::FixedDecimals(*entry.value, 3), 7) : entry.text;
}

std::vector<std::string> RowContents(const core::SectionTable& table, int row) {
    const core::Unit unit = table.UnitIsCm;
    const core::Row& r = table.rows[row];
    const core::ElementProperties& e = table.Elem(row);
    std::vector<std::string> contents{core::PadLeft(core::FixedDecimals(row + 1, 0), 3),
                                      table.Cell(core::ColShape, row)};
    for (const core::NumberEntry& entry : r.numbers)
        contents.push_back(InputNumber(entry));
    for (const double value : {e.A, e.Inx, e.Iny})
        contents.push_back(core::ComputedCellText(value, unit));
    // Ix and Iy are nowhere a cell: their whole value is shown.
    for (const double value : {e.Ix, e.Iy})
        contents.push_back(core::PadLeft(core::ComputedValueText(value, unit), 10));
    // A transformed section's rows say their material after the sign.
    const std::string material = core::IsTransformed(table) ? std::to_string(r.material + 1) : "";
    contents.push_back((r.deducted ? "－" : "＋") + material);
    return contents;
}

class PageDrawer {
  public:
    PageDrawer(const SheetLayout& layout, const SheetSource& source, double offsetMm,
               platform::Canvas& canvas)
        : layout_(layout), source_(source), offsetMm_(offsetMm), canvas_(canvas) {}

    void Draw(int page) {
        canvas_.SetBrush({platform::kWhite, platform::BrushStyle::Solid});
        canvas_.FillRect({0, 0, layout_.pageWidthPx, layout_.pageHeightPx});
        canvas_.SetPen(ThinPen());
        int base = YMm(20);
        if (page >= 1 && page <= layout_.tablePageCount)
            base = DrawTable(page);
        if (page >= 1 && page == layout_.compositePage) {
            DrawCompositeBlock(base);
            DrawCompositeNotes(base);
            base = Down(base, ExtendedBlockOffsetMm(layout_, source_.figure.HeightMm()));
        }
        if (source_.extended && page >= 1 && page == layout_.extendedPage)
            DrawExtendedBlock(page == layout_.compositePage ? base : YMm(20));
        if (source_.footer && page >= 1 && page <= layout_.pageCount)
            DrawFooter(*source_.footer, page);
    }

  private:
    // Positions: x in millimetres from the left margin's edge, moved by the placement.
    double PxPerMmX() const { return layout_.dpiX / platform::kMmPerInch; }
    double PxPerMmY() const { return layout_.dpiY / platform::kMmPerInch; }
    double XPx(double mm) const { return (offsetMm_ + mm) * PxPerMmX(); }
    int XMm(double mm) const { return Truncate(XPx(mm)); }
    double CellMm(double cell) const { return kLeftMarginMm + cell * layout_.cellWidthMm; }
    int CellX(double cell) const { return XMm(CellMm(cell)); }
    int YMm(double mm) const { return Truncate(mm * PxPerMmY()); }
    // Each step down truncates on its own, from a position already in pixels.
    int Down(int y, double mm) const { return Truncate(mm * PxPerMmY() + y); }
    int DownFont(int y, double fontHeights) const {
        return Down(y, fontHeights * layout_.fontHeightMm);
    }

    platform::Font SheetFont(double bodyHeights) const {
        return report::SheetFont(layout_, bodyHeights);
    }
    platform::Font BodyFont() const { return SheetFont(1); }
    platform::Font HeadingFont() const { return SheetFont(12.0 / 9); }
    platform::Font ExponentFont() const { return SheetFont(0.5); }
    static platform::Pen ThinPen() { return {platform::kBlack, 1, platform::PenStyle::Solid}; }
    static platform::Pen ThickPen() { return {platform::kBlack, 5, platform::PenStyle::Solid}; }

    void Line(platform::Point from, platform::Point to) {
        canvas_.MoveTo(from);
        canvas_.LineTo(to);
    }
    void Frame(int left, int top, int right, int bottom) {
        const platform::Point corners[] = {
            {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
        canvas_.Polyline(corners);
    }
    // "(cm" then the raised power where that text ended, then ")".
    void WritePoweredUnit(platform::Point at, int power) {
        canvas_.TextOut(at, std::string("(") + core::UnitName(source_.table.UnitIsCm));
        canvas_.SetFont(ExponentFont());
        canvas_.TextOut(canvas_.PenPosition(), std::to_string(power));
        canvas_.SetFont(BodyFont());
        canvas_.TextOut(canvas_.PenPosition(), ")");
    }

    // Returns the frame's bottom edge, where the composite block may start.
    int DrawTable(int page) {
        if (page == 1)
            DrawTitle();
        const int top = YMm(page == 1 ? 40 : 20);
        canvas_.SetFont(BodyFont());
        DrawHeader(top);
        const int rows = DrawRows(page, top);
        return DrawRules(top, rows);
    }

    void DrawTitle() {
        constexpr const char* kTitle = "断面諸元計算書";
        platform::Font title = SheetFont(16.0 / 9);
        title.weight = platform::kBoldWeight;
        title.underline = true;
        canvas_.SetFont(title);
        const double tableWidthPx = kTableCells * layout_.cellWidthMm * PxPerMmX();
        const int width = canvas_.TextExtent(kTitle).width;
        canvas_.TextOut({Truncate((tableWidthPx - width) * 0.5 + XPx(kLeftMarginMm)), YMm(20)},
                        kTitle);
        canvas_.SetFont(HeadingFont());
        canvas_.TextOut({CellX(0), YMm(30)}, "１．入力データ及び断面諸元");
    }

    void DrawHeader(int top) {
        for (const PlacedText& heading : kHeadings)
            canvas_.TextOut({CellX(heading.cell), DownFont(top, heading.fontHeights)},
                            heading.text);
        const int unitY = DownFont(top, kUnitLine);
        const bool cm = source_.table.UnitIsCm == core::Unit::Centimetre;
        for (const UnitHeading& unit : kUnitHeadings)
            canvas_.TextOut({CellX(unit.cell), unitY}, cm ? unit.centimetres : unit.metres);
        for (const PoweredUnitHeading& unit : kPoweredUnitHeadings)
            WritePoweredUnit({CellX(unit.cell), unitY}, unit.power);
    }

    int DrawRows(int page, int top) {
        const PageRows pageRows = RowsOfPage(layout_, page);
        const std::vector<int> complete = core::ComputedRows(source_.table);
        const int end = std::min<int>(pageRows.first + pageRows.count, complete.size());
        int y = DownFont(top, kUnitLine);
        int drawn = 0;
        for (int i = pageRows.first; i < end; ++i, ++drawn) {
            y = DownFont(y, 2);
            const std::vector<std::string> contents = RowContents(source_.table, complete[i]);
            for (std::size_t column = 0; column < contents.size(); ++column)
                if (!contents[column].empty())
                    canvas_.TextOut({ContentX(column), y}, contents[column]);
        }
        return drawn;
    }

    int DrawRules(int top, int rows) {
        const int left = CellX(0), right = CellX(kTableCells);
        const int bottom = DownFont(top, 2 * rows + 3);
        canvas_.SetPen(ThickPen());
        Frame(left, top, right, bottom);
        int y = DownFont(top, 3);
        Line({left + 1, y}, {right - 1, y});
        canvas_.SetPen({platform::kBlack, 1, platform::PenStyle::Dot});
        for (int rule = 1; rule < rows; ++rule) {
            y = DownFont(y, 2);
            Line({left + 1, y}, {right - 1, y});
        }
        canvas_.SetPen(ThinPen());
        for (auto edge = kColumnEdges.begin() + 1; edge != kColumnEdges.end(); ++edge)
            Line({CellX(*edge), top}, {CellX(*edge), bottom});
        return bottom;
    }

    int ContentX(std::size_t column) const {
        return std::max(CellX(kContentCells[column]),
                        XMm(CellMm(kColumnEdges[column]) + kRuleClearanceMm));
    }

    // How a block of values is laid out: the characters of its captions' labels, and in cells
    // the rules after the labels and after the symbols, the unit, the right edge, and the lines
    // after which a group ends.
    struct BlockLayout {
        int labelChars;
        double labelRuleCell, symbolRuleCell, unitCell, rightCell;
        std::vector<int> groupEnds;
    };

    // The heading, then per line the caption's label and symbol, the value and its unit, two
    // font heights apart from 20 mm below the top; each text starts clear of the rule on its
    // left. The box rules follow. Returns the box's top and bottom.
    template <std::size_t N>
    std::pair<int, int>
    DrawValueBlock(int top, const char* heading, const std::array<const char*, N>& captions,
                   const std::array<std::string, N>& texts, const std::array<int, N>& powers,
                   const BlockLayout& box, double belowHeadingMm = 0) {
        canvas_.SetFont(HeadingFont());
        canvas_.TextOut({CellX(0), Down(top, 10)}, heading);
        canvas_.SetFont(BodyFont());
        const int labelX = XMm(CellMm(0) + kCaptionInsetMm);
        const int symbolX = XMm(CellMm(box.labelRuleCell) + kCaptionInsetMm);
        const int valueX = XMm(CellMm(box.symbolRuleCell) + kValueInsetMm);
        for (std::size_t line = 0; line < N; ++line) {
            const int y = Down(top, 20 + belowHeadingMm +
                                        2 * static_cast<double>(line) * layout_.fontHeightMm);
            const CaptionParts caption = SplitCaption(captions[line], box.labelChars);
            if (!caption.label.empty())
                canvas_.TextOut({labelX, y}, caption.label);
            canvas_.TextOut({symbolX, y}, caption.symbol);
            canvas_.TextOut({valueX, y}, texts[line]);
            DrawUnitSuffix(powers[line], box.unitCell);
        }
        const int boxTop = Down(top, 18 + belowHeadingMm);
        return {boxTop, DrawBoxRules(boxTop, static_cast<int>(N), box)};
    }

    void DrawCompositeBlock(int base) {
        // Rules under ΣA, ΣIy and ΣYo run across the captions too: they close the groups.
        const BlockLayout box{6, 12, 21, 33, kCompositeBoxCells, {1, 5, 7}};
        const double materials = MaterialsHeightMm(layout_);
        if (materials > 0)
            DrawMaterials(base);
        const int boxTop = DrawValueBlock(base, "２．合成断面諸元", core::kPanelCaptions,
                                          source_.panel, core::kPanelUnitPowers, box, materials)
                               .first;
        DrawFigure(boxTop);
    }

    // Under the heading of a transformed section's values: what they are transformed to, then
    // a line for each material with its number, name, moduli and modular ratio; a text too long
    // for its room is cut short.
    void DrawMaterials(int top) {
        const core::SectionTable& table = source_.table;
        canvas_.SetFont(BodyFont());
        const int captionX = XMm(CellMm(0) + kCaptionInsetMm);
        canvas_.TextOut({captionX, Down(top, 18)},
                        platform::FitText(canvas_, core::TransformedCaption(table),
                                          CellX(kTableCells) - captionX));
        const int lines = static_cast<int>(table.materials.size()) + 1;
        const double tableTopMm = 18 + 2 * layout_.fontHeightMm;
        for (int line = 0; line < lines; ++line) {
            const int y = Down(top, tableTopMm + 2 + 2 * line * layout_.fontHeightMm);
            const std::vector<std::string> contents =
                line == 0
                    ? std::vector<std::string>(kMaterialHeadings.begin(), kMaterialHeadings.end())
                    : MaterialContents(table, line - 1);
            for (std::size_t column = 0; column < contents.size(); ++column) {
                const int left = XMm(CellMm(kMaterialColumnCells[column]) + kValueInsetMm);
                const int right = XMm(CellMm(kMaterialColumnCells[column + 1]) - kValueInsetMm);
                canvas_.TextOut({left, y},
                                platform::FitText(canvas_, contents[column], right - left));
            }
        }
        const int boxTop = Down(top, tableTopMm), bottom = DownFont(boxTop, 2 * lines);
        const int left = CellX(kMaterialColumnCells.front()),
                  right = CellX(kMaterialColumnCells.back());
        canvas_.SetPen(ThinPen());
        for (auto cell = kMaterialColumnCells.begin() + 1; cell + 1 != kMaterialColumnCells.end();
             ++cell)
            Line({CellX(*cell), boxTop}, {CellX(*cell), bottom});
        for (int line = 1; line < lines; ++line) {
            const int y = DownFont(boxTop, 2 * line);
            Line({left, y}, {right, y});
        }
        canvas_.SetPen(ThickPen());
        Frame(left, boxTop, right, bottom);
    }

    // The further values grouped as their captions group them, the torsion values after them
    // when given, and the notes: on the plastic values when they are missing, then on the
    // region and the torsion. The labels are up to ten characters long, four more than those of
    // the composite values, so their column is eight cells wider.
    void DrawExtendedBlock(int top) {
        const ExtendedBlock& block = *source_.extended;
        const BlockLayout box{10, 20, 29, 41, kExtendedBoxCells, {1, 2, 4, 8, 10, 12}};
        constexpr const char* kHeading = "３．詳細断面諸元";
        const int boxBottom =
            block.torsion
                ? DrawValueBlock(top, kHeading,
                                 Joined(core::kExtendedCaptions, core::kTorsionCaptions),
                                 Joined(block.texts, *block.torsion),
                                 Joined(core::kExtendedUnitPowers, core::kTorsionUnitPowers),
                                 {box.labelChars,
                                  box.labelRuleCell,
                                  box.symbolRuleCell,
                                  box.unitCell,
                                  box.rightCell,
                                  {1, 2, 4, 8, 10, 12, 14, 15, 16}})
                      .second
                : DrawValueBlock(top, kHeading, core::kExtendedCaptions, block.texts,
                                 core::kExtendedUnitPowers, box)
                      .second;
        DrawNotes(NotesOf(block), boxBottom, 0.8);
    }

    // In the body font, which the figure's turned axis title replaced.
    void DrawCompositeNotes(int top) {
        if (source_.compositeNotes.empty())
            return;
        canvas_.SetFont(BodyFont());
        DrawNotes(source_.compositeNotes, Down(top, CompositeNotesTopMm(layout_, FigureHeightMm())),
                  0);
    }

    // One under the other, the first so many font heights under `y`, in line with the captions.
    void DrawNotes(const std::vector<std::string>& notes, int y, double firstHeights) {
        for (std::size_t i = 0; i < notes.size(); ++i)
            canvas_.TextOut({XMm(CellMm(0) + kCaptionInsetMm),
                             DownFont(y, firstHeights + kNoteSpacingHeights * i)},
                            notes[i]);
    }

    // As it is drawn, scaled to the paper.
    double FigureHeightMm() const { return source_.figure.HeightMm() * layout_.figureScale; }

    // The unit after a value, on the value's line; a power of 1 has no digit, and power 0 is an
    // angle in degrees.
    void DrawUnitSuffix(int power, double cell) {
        const int y = canvas_.PenPosition().y;
        if (power == 0) {
            canvas_.TextOut({CellX(cell), y}, " 度");
            return;
        }
        canvas_.TextOut({CellX(cell), y},
                        std::string(" ") + core::UnitName(source_.table.UnitIsCm));
        if (power < 2)
            return;
        canvas_.SetFont(ExponentFont());
        canvas_.TextOut(canvas_.PenPosition(), std::to_string(power));
        canvas_.SetFont(BodyFont());
    }

    // Two columns of rules, a rule under every line but the last (across the captions where a
    // group ends) and the frame; returns the bottom.
    int DrawBoxRules(int top, int lines, const BlockLayout& box) {
        const int bottom = DownFont(top, 2 * lines);
        canvas_.SetPen(ThinPen());
        for (const double cell : {box.labelRuleCell, box.symbolRuleCell})
            Line({CellX(cell), top}, {CellX(cell), bottom});
        for (int line = 1; line < lines; ++line) {
            const int y = DownFont(top, 2 * line);
            const bool groupEnd =
                std::find(box.groupEnds.begin(), box.groupEnds.end(), line) != box.groupEnds.end();
            Line({CellX(groupEnd ? 0 : box.labelRuleCell), y}, {CellX(box.rightCell), y});
        }
        canvas_.SetPen(ThickPen());
        Frame(CellX(0), top, CellX(box.rightCell), bottom);
        return bottom;
    }

    void DrawFigure(int top) {
        const double scale = layout_.figureScale;
        const platform::Rect box{XMm(layout_.figureLeftMm), top, XMm(layout_.figureRightMm),
                                 Truncate(source_.figure.HeightMm() * scale * PxPerMmY() + top)};
        canvas_.StretchDraw(box, source_.figure);
        canvas_.SetPen(ThickPen());
        Frame(box.left, box.top, box.right, box.bottom);
        canvas_.TextOut({XMm(layout_.figureRightMm - 4 * layout_.cellWidthMm), DownFont(top, -1.3)},
                        source_.table.UnitIsCm == core::Unit::Centimetre ? "(cm)" : " (m)");
        DrawRulers(box);
        DrawAxisTitles(box);
    }

    void DrawRulers(const platform::Rect& figure) {
        const double scale = layout_.figureScale;
        const int xTop = Down(figure.bottom, 1);
        canvas_.StretchDraw({figure.left, xTop,
                             Truncate(figure.left + source_.xRuler.WidthMm() * scale * PxPerMmX()),
                             Truncate(xTop + source_.xRuler.HeightMm() * scale * PxPerMmY())},
                            source_.xRuler);
        const double yWidth = source_.yRuler.WidthMm() * scale * PxPerMmX();
        const int yLeft = Truncate(XPx(layout_.figureLeftMm - 1) - yWidth);
        canvas_.StretchDraw({yLeft, figure.top, Truncate(yLeft + yWidth),
                             Truncate(figure.top + source_.yRuler.HeightMm() * scale * PxPerMmY())},
                            source_.yRuler);
    }

    void DrawAxisTitles(const platform::Rect& figure) {
        constexpr const char* kXTitle = "Ｘ 座 標";
        platform::Font font = SheetFont(kAxisTitleHeights);
        canvas_.SetFont(font);
        const int xWidth = canvas_.TextExtent(kXTitle).width;
        canvas_.TextOut({Truncate((figure.right - figure.left - xWidth) * 0.5 + figure.left),
                         Down(figure.bottom, 1 + 10)},
                        kXTitle);
        font.escapement = 900;
        canvas_.SetFont(font);
        const int yWidth = canvas_.TextExtent(kYAxisTitle).width;
        canvas_.TextOut({Truncate(figure.left - kYAxisTitleLeftMm * PxPerMmX()),
                         Truncate(figure.bottom - (figure.bottom - figure.top - yWidth) * 0.5)},
                        kYAxisTitle);
    }

    // In the bottom margin, under the table's width: the file's name at its left, the page
    // number in its middle and the date at its right.
    void DrawFooter(const SheetFooter& footer, int page) {
        canvas_.SetFont(BodyFont());
        const int top = YMm(layout_.pageHeightMm - kFooterAboveBottomMm);
        const std::string number = std::to_string(page) + "/" + std::to_string(layout_.pageCount);
        const int left = CellX(0), right = CellX(kTableCells);
        canvas_.TextOut({left, top}, footer.fileName);
        canvas_.TextOut({(left + right - canvas_.TextExtent(number).width) / 2, top}, number);
        canvas_.TextOut({right - canvas_.TextExtent(footer.date).width, top}, footer.date);
    }

    const SheetLayout& layout_;
    const SheetSource& source_;
    double offsetMm_;
    platform::Canvas& canvas_;
};

} // namespace

SheetFooter FooterFor(const std::string& dataFile, std::time_t printedAt) {
    std::tm local{};
    localtime_r(&printedAt, &local);
    return {dataFile.substr(dataFile.find_last_of('/') + 1),
            std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
                std::to_string(local.tm_mday) + "日"};
}

double PlacementOffsetMm(const SheetLayout& layout, int placement) {
    switch (placement) {
    case kPlaceCentre:
        return layout.placementSlackMm * 0.5;
    case kPlaceRight:
        return layout.placementSlackMm;
    default:
        return 0;
    }
}

platform::Picture RenderPage(const SheetLayout& layout, const SheetSource& source, int page,
                             int placement, const platform::FontMetrics& metrics) {
    platform::PictureCanvas canvas({layout.pageWidthPx, layout.pageHeightPx},
                                   layout.dpiX / platform::kMmPerInch, metrics);
    PageDrawer(layout, source, PlacementOffsetMm(layout, placement), canvas).Draw(page);
    return canvas.Finish();
}

ExtendedBlockSize SizeOf(const ExtendedBlock* block) {
    if (!block)
        return {};
    const int torsion = block->torsion ? core::kTorsionLines : 0;
    return {core::kExtendedLines + torsion, static_cast<int>(NotesOf(*block).size())};
}

} // namespace zarnek::report
