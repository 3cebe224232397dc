#include "sheet_page.h"

#include "core/grid_format.h"
#include "core/number_text.h"
#include "core/printf_format.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace zarnek::report {

using core::ColArea;
using core::ColIny;
using core::ColRadius;
using core::ColShape;
using core::ColX;
using core::ComputedRows;
using core::ComputedValueText;
using core::FixedDecimals;
using core::IsDeducted;
using core::kExtendedCaptions;
using core::kExtendedUnitPowers;
using core::kPanelCaptions;
using core::kPanelUnitPowers;
using core::PadLeft;
using core::ParseNumber;
using core::SectionTable;
using core::Unit;
using core::UnitName;
using platform::BrushStyle;
using platform::Canvas;
using platform::Font;
using platform::FontMetrics;
using platform::kBlack;
using platform::kBoldWeight;
using platform::kGothicFace;
using platform::kMmPerInch;
using platform::kWhite;
using platform::Pen;
using platform::PenStyle;
using platform::Picture;
using platform::PictureCanvas;
using platform::Point;
using platform::Rect;
using platform::Truncate;

namespace {

constexpr const char* kFace = kGothicFace;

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

// A number cell formatted anew; an empty cell stays blank, and a text that is not a number is
// shown as it stands rather than stopping the page.
template <typename Format> std::string NumberCell(const std::string& text, Format format) {
    if (text.empty())
        return text;
    const auto value = ParseNumber(text);
    return value ? format(*value) : text;
}

std::string InputNumber(double value) {
    return PadLeft(FixedDecimals(value, 3), 7);
}

std::vector<std::string> RowContents(const SectionTable& table, int row) {
    const Unit unit = table.UnitIsCm;
    const auto computed = [unit](double value) {
        return PadLeft(ComputedValueText(value, unit), 10);
    };
    std::vector<std::string> contents{PadLeft(FixedDecimals(row + 1, 0), 3),
                                      table.Cell(ColShape, row)};
    for (int column = ColX; column <= ColRadius; ++column)
        contents.push_back(NumberCell(table.Cell(column, row), InputNumber));
    for (int column = ColArea; column <= ColIny; ++column)
        contents.push_back(NumberCell(table.Cell(column, row), computed));
    contents.push_back(computed(table.Elem[row].Ix));
    contents.push_back(computed(table.Elem[row].Iy));
    contents.push_back(IsDeducted(table, row) ? "－" : "＋");
    return contents;
}

class PageDrawer {
  public:
    PageDrawer(const SheetLayout& layout, const SheetSource& source, double offsetMm,
               Canvas& canvas)
        : layout_(layout), source_(source), offsetMm_(offsetMm), canvas_(canvas) {}

    void Draw(int page) {
        canvas_.SetBrush({kWhite, BrushStyle::Solid});
        canvas_.FillRect({0, 0, layout_.pageWidthPx, layout_.pageHeightPx});
        canvas_.SetPen(ThinPen());
        int base = YMm(20);
        if (page >= 1 && page <= layout_.tablePageCount)
            base = DrawTable(page);
        if (page >= 1 && page == layout_.compositePage) {
            DrawCompositeBlock(base);
            base = Down(base, CompositeBlockHeightMm(layout_, source_.figure.HeightMm()));
        }
        if (source_.extended && page >= 1 && page == layout_.extendedPage)
            DrawExtendedBlock(page == layout_.compositePage ? base : YMm(20));
    }

  private:
    // Positions: x in millimetres from the left margin's edge, moved by the placement.
    double PxPerMmX() const { return layout_.dpiX / kMmPerInch; }
    double PxPerMmY() const { return layout_.dpiY / kMmPerInch; }
    double XPx(double mm) const { return (offsetMm_ + mm) * PxPerMmX(); }
    int XMm(double mm) const { return Truncate(XPx(mm)); }
    int CellX(double cell) const { return XMm(kLeftMarginMm + cell * layout_.cellWidthMm); }
    int YMm(double mm) const { return Truncate(mm * PxPerMmY()); }
    // Each step down truncates on its own, from a position already in pixels.
    int Down(int y, double mm) const { return Truncate(mm * PxPerMmY() + y); }
    int DownFont(int y, double fontHeights) const {
        return Down(y, fontHeights * layout_.fontHeightMm);
    }

    Font SheetFont(double bodyHeights) const {
        return {.face = kFace, .height = Truncate(layout_.fontHeightMm * PxPerMmY() * bodyHeights)};
    }
    Font BodyFont() const { return SheetFont(1); }
    Font HeadingFont() const { return SheetFont(12.0 / 9); }
    Font ExponentFont() const { return SheetFont(0.5); }
    static Pen ThinPen() { return {kBlack, 1, PenStyle::Solid}; }
    static Pen ThickPen() { return {kBlack, 5, PenStyle::Solid}; }

    void Line(Point from, Point to) {
        canvas_.MoveTo(from);
        canvas_.LineTo(to);
    }
    void Frame(int left, int top, int right, int bottom) {
        const Point corners[] = {
            {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
        canvas_.Polyline(corners);
    }
    // "(cm" then the raised power where that text ended, then ")".
    void WritePoweredUnit(Point at, int power) {
        canvas_.TextOut(at, std::string("(") + UnitName(source_.table.UnitIsCm));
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
        Font title = SheetFont(16.0 / 9);
        title.weight = kBoldWeight;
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
        const bool cm = source_.table.UnitIsCm == Unit::Centimetre;
        for (const UnitHeading& unit : kUnitHeadings)
            canvas_.TextOut({CellX(unit.cell), unitY}, cm ? unit.centimetres : unit.metres);
        for (const PoweredUnitHeading& unit : kPoweredUnitHeadings)
            WritePoweredUnit({CellX(unit.cell), unitY}, unit.power);
    }

    int DrawRows(int page, int top) {
        const PageRows pageRows = RowsOfPage(layout_, page);
        const std::vector<int> complete = ComputedRows(source_.table);
        const int end = std::min<int>(pageRows.first + pageRows.count, complete.size());
        int y = DownFont(top, kUnitLine);
        int drawn = 0;
        for (int i = pageRows.first; i < end; ++i, ++drawn) {
            y = DownFont(y, 2);
            const std::vector<std::string> contents = RowContents(source_.table, complete[i]);
            for (std::size_t column = 0; column < contents.size(); ++column)
                if (!contents[column].empty())
                    canvas_.TextOut({CellX(kContentCells[column]), y}, contents[column]);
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
        canvas_.SetPen({kBlack, 1, PenStyle::Dot});
        for (int rule = 1; rule < rows; ++rule) {
            y = DownFont(y, 2);
            Line({left + 1, y}, {right - 1, y});
        }
        canvas_.SetPen(ThinPen());
        int cell = 1;
        for (const int width : kColumnCells) {
            cell += width + 1;
            Line({CellX(cell), top}, {CellX(cell), bottom});
        }
        return bottom;
    }

    // How a block of values is laid out, in cells: where its values and units stand, its inner
    // rule, its right edge, and the lines after which a group ends.
    struct BlockLayout {
        double valueCells, unitCell, innerRuleCell, captionRuleCell, rightCell;
        std::vector<int> groupEnds;
    };

    // The heading, then per line the caption, the value and its unit, two font heights apart
    // from 20 mm below the top; the box rules follow. Returns the box's top and bottom.
    template <std::size_t N>
    std::pair<int, int> DrawValueBlock(int top, const char* heading,
                                       const std::array<const char*, N>& captions,
                                       const std::array<std::string, N>& texts,
                                       const std::array<int, N>& powers, const BlockLayout& box) {
        canvas_.SetFont(HeadingFont());
        canvas_.TextOut({CellX(0), Down(top, 10)}, heading);
        canvas_.SetFont(BodyFont());
        const double captionMm = kLeftMarginMm + 2;
        for (std::size_t line = 0; line < N; ++line) {
            const int y = Down(top, 20 + 2 * static_cast<double>(line) * layout_.fontHeightMm);
            canvas_.TextOut({XMm(captionMm), y}, captions[line]);
            canvas_.TextOut({XMm(captionMm + box.valueCells * layout_.cellWidthMm), y},
                            texts[line]);
            DrawUnitSuffix(powers[line], box.unitCell);
        }
        const int boxTop = Down(top, 18);
        return {boxTop, DrawBoxRules(boxTop, static_cast<int>(N), box)};
    }

    void DrawCompositeBlock(int base) {
        // Rules under ΣA, ΣIy and ΣYo run across the captions too: they close the groups.
        const BlockLayout box{19, 33, 12, 21, 37, {1, 5, 7}};
        const int boxTop = DrawValueBlock(base, "２．合成断面諸元", kPanelCaptions, source_.panel,
                                          kPanelUnitPowers, box)
                               .first;
        DrawFigure(boxTop);
    }

    // The further values grouped as their captions group them, and a note on the plastic values
    // when they are missing. Ten full-width characters of the captions take about seventeen
    // cells.
    void DrawExtendedBlock(int top) {
        const BlockLayout box{27, 41, 18.5, 25.5, 45, {1, 2, 4, 8, 10, 12}};
        const int boxBottom = DrawValueBlock(top, "３．詳細断面諸元", kExtendedCaptions,
                                             source_.extended->texts, kExtendedUnitPowers, box)
                                  .second;
        if (!source_.extended->note.empty())
            canvas_.TextOut({XMm(kLeftMarginMm + 2), DownFont(boxBottom, 0.8)},
                            source_.extended->note);
    }

    // The unit after a value, on the value's line; powers other than 2, 3 and 4 have no digit,
    // and power 0 is an angle in degrees.
    void DrawUnitSuffix(int power, double cell) {
        const int y = canvas_.PenPosition().y;
        if (power == 0) {
            canvas_.TextOut({CellX(cell), y}, " 度");
            return;
        }
        canvas_.TextOut({CellX(cell), y}, std::string(" ") + UnitName(source_.table.UnitIsCm));
        if (power < 2 || power > 4)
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
        for (const double cell : {box.innerRuleCell, box.captionRuleCell})
            Line({CellX(cell), top}, {CellX(cell), bottom});
        for (int line = 1; line < lines; ++line) {
            const int y = DownFont(top, 2 * line);
            const bool groupEnd =
                std::find(box.groupEnds.begin(), box.groupEnds.end(), line) != box.groupEnds.end();
            Line({CellX(groupEnd ? 0 : box.innerRuleCell), y}, {CellX(box.rightCell), y});
        }
        canvas_.SetPen(ThickPen());
        Frame(CellX(0), top, CellX(box.rightCell), bottom);
        return bottom;
    }

    void DrawFigure(int top) {
        const double scale = layout_.figureScale;
        const Rect box{XMm(layout_.figureLeftMm), top, XMm(layout_.figureRightMm),
                       Truncate(source_.figure.HeightMm() * scale * PxPerMmY() + top)};
        canvas_.StretchDraw(box, source_.figure);
        canvas_.SetPen(ThickPen());
        Frame(box.left, box.top, box.right, box.bottom);
        canvas_.TextOut({XMm(layout_.figureRightMm - 4 * layout_.cellWidthMm), DownFont(top, -1.3)},
                        source_.table.UnitIsCm == Unit::Centimetre ? "(cm)" : " (m)");
        DrawRulers(box);
        DrawAxisTitles(box);
    }

    void DrawRulers(const Rect& figure) {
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

    void DrawAxisTitles(const Rect& figure) {
        constexpr const char* kXTitle = "Ｘ 座 標";
        constexpr const char* kYTitle = "Ｙ 座 標";
        Font font = SheetFont(14.0 / 9);
        canvas_.SetFont(font);
        const int xWidth = canvas_.TextExtent(kXTitle).width;
        canvas_.TextOut({Truncate((figure.right - figure.left - xWidth) * 0.5 + figure.left),
                         Down(figure.bottom, 1 + 10)},
                        kXTitle);
        font.escapement = 900;
        canvas_.SetFont(font);
        const int yWidth = canvas_.TextExtent(kYTitle).width;
        canvas_.TextOut({Truncate(figure.left - 16 * PxPerMmX()),
                         Truncate(figure.bottom - (figure.bottom - figure.top - yWidth) * 0.5)},
                        kYTitle);
    }

    const SheetLayout& layout_;
    const SheetSource& source_;
    double offsetMm_;
    Canvas& canvas_;
};

} // namespace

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

Picture RenderPage(const SheetLayout& layout, const SheetSource& source, int page, int placement,
                   const FontMetrics& metrics) {
    PictureCanvas canvas({layout.pageWidthPx, layout.pageHeightPx}, layout.dpiX / kMmPerInch,
                         metrics);
    PageDrawer(layout, source, PlacementOffsetMm(layout, placement), canvas).Draw(page);
    return canvas.Finish();
}

} // namespace zarnek::report
