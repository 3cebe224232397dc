/*
 * Turns table rows and results into tab-separated text and reads rows back from such text. Pasting
 * goes in two stages: ReadRowsText turns the whole text into PastedRow records or a problem text,
 * then PasteRows puts the records into free rows of the table and computes the complete ones.
 * Either stage refuses as a whole, so a fault in one line leaves the table as it was.
 * ResultsAsText stands apart from this and takes its values from an Evaluation.
 */
#include "row_text.h"

#include "core/element.h"
#include "core/number_text.h"

namespace zarnek::document {
namespace {

constexpr std::string_view kIdeographicSpace = "　";
constexpr int kInputColumns = 7;     // shape to radius, then the deduction
constexpr int kReadableColumns = 10; // and the computed A, Inx and Iny, which are not read

// Empty parts are kept, so that columns hold their places: "a,,b" split at the comma gives "a", ""
// and "b", and empty text gives one empty part. The parts point into text, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // For the last part end is npos, and substr cuts the oversized count down to what is left.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Takes off the carriage return that a CRLF line keeps after a split at the newline. Tabs and
// full-width blanks stay.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) {
    return "「" + std::string(text) + "」";
}

// The shape a spreadsheet cell names, typed with a half-width blank, a full-width blank or
// none between its characters: "円形", "円 形" and "円　形" are all the circle.
std::optional<std::string> CanonicalShapeName(std::string_view text) {
    const auto withoutBlanks = [](std::string_view name) {
        std::string bare;
        for (std::size_t i = 0; i < name.size();) {
            // This blank is several bytes in UTF-8, so it is matched whole; its single bytes can
            // also occur inside other characters.
            if (name.substr(i).starts_with(kIdeographicSpace))
                i += kIdeographicSpace.size();
            else if (name[i] == ' ')
                ++i;
            else
                bare += name[i++];
        }
        return bare;
    };
    const std::string bare = withoutBlanks(text);
    // The constant's own spelling is returned, not the typed one, so ShapeNamed gets a name it
    // knows.
    for (const char* shape : {core::kRectangle, core::kTriangle, core::kCircle})
        if (bare == withoutBlanks(shape))
            return shape;
    return std::nullopt;
}

std::string LineName(std::size_t line) {
    return "貼り付ける " + std::to_string(line + 1) + " 行目";
}

// One line's cell, or why it does not read.
std::optional<std::string> ReadCell(std::string_view text, int column, PastedRow& row) {
    // An empty cell is no fault; the field stays as the new PastedRow has it.
    if (text.empty())
        return std::nullopt;
    if (column == core::ColShape) {
        const std::optional<std::string> shape = CanonicalShapeName(text);
        if (!shape)
            return "の形状" + Quoted(text) + "は" + Quoted(core::kRectangle) +
                   Quoted(core::kTriangle) + Quoted(core::kCircle) + "のいずれでもありません";
        row.shape = core::ShapeNamed(*shape);
        return std::nullopt;
    }
    const std::optional<double> value = core::ParseNumber(text);
    if (!value)
        return "の " + std::to_string(column) + " 列目" + Quoted(text) + "は数値ではありません";
    // The numbers start at ColX, so that column has index 0.
    row.numbers[column - core::ColX] = core::NumberEntry::Of(*value);
    return std::nullopt;
}

// A line may be short: the columns it lacks stay unset. On a problem the row may be partly filled,
// and the caller drops it.
std::optional<std::string> ReadLine(std::string_view line, PastedRow& row) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() > static_cast<std::size_t>(kReadableColumns))
        return "は列が " + std::to_string(kReadableColumns) + " を超えています";
    // Covers the first six columns; the seventh is no number and is read below. ReadCell gets the
    // column counted from 1, as its message shows it.
    for (int column = 0; column < kInputColumns - 1 && column < static_cast<int>(fields.size());
         ++column)
        if (auto problem = ReadCell(Trimmed(fields[column]), column + 1, row))
            return problem;
    if (fields.size() >= kInputColumns) {
        const std::string_view deduction = Trimmed(fields[kInputColumns - 1]);
        if (!deduction.empty() && deduction != kDeductedText)
            return "の " + std::to_string(kInputColumns) + " 列目" + Quoted(deduction) + "は" +
                   Quoted(kDeductedText) + "でも空でもありません";
        row.deducted = !deduction.empty();
    }
    return std::nullopt;
}

// Each value's whole name, its group carried down to every line, with plain letters that any
// spreadsheet font shows.
constexpr std::array<const char*, core::kPanelLines> kPanelNames = {
    "断面積 ΣA",
    "断面二次モーメント ΣInx",
    "断面二次モーメント ΣIny",
    "断面二次モーメント ΣIx",
    "断面二次モーメント ΣIy",
    "重心位置 ΣXo",
    "重心位置 ΣYo",
    "断面係数 ΣZx1",
    "断面係数 ΣZx2",
    "断面係数 ΣZy1",
    "断面係数 ΣZy2",
};
constexpr std::array<const char*, core::kExtendedLines> kExtendedNames = {
    "断面相乗モーメント ΣIxy", "主軸の角度 θ",          "主断面二次モーメント Iu",
    "主断面二次モーメント Iv", "断面二次半径 ix",       "断面二次半径 iy",
    "断面二次半径 iu",         "断面二次半径 iv",       "塑性断面係数 Zpx",
    "塑性断面係数 Zpy",        "塑性中立軸 yp",         "塑性中立軸 xp",
    "断面一次モーメント Sx",   "断面一次モーメント Sy",
};
constexpr std::array<const char*, core::kTorsionLines> kTorsionNames = {
    "ねじり定数 J", "曲げねじり定数 Iw", "せん断中心 xs", "せん断中心 ys"};

// A value as a line of name, value and unit; a missing value leaves its column empty and says
// why in a fourth.
void AddResultLine(std::string& text, const char* name, std::optional<double> value, int power,
                   core::Unit unit, const std::string& reason) {
    text += std::string(name) + "\t" + (value ? core::NumberText(*value) : "") + "\t" +
            core::UnitText(power, unit);
    if (!value)
        text += "\t" + reason;
    text += "\n";
}

// Why a section shows no values at all.
std::string NoValuesReason(const core::CompositeProperties& section) {
    // Asked only when the values are not shown, so the last text covers whatever the two tests
    // above it leave over.
    if (!section.hasArea)
        return "断面積がありません";
    if (section.tooFar)
        return "断面が原点から離れすぎています";
    return "値が大きすぎて表せません";
}

void AddPanelLines(std::string& text, const core::CompositeProperties& s, core::Unit unit) {
    const bool shown = core::HasMeaningfulValues(s);
    // The values stand in the order of kPanelNames and kPanelUnitPowers, since one index serves
    // all three; a new line must go into each at the same place.
    const std::array<std::optional<double>, core::kPanelLines> values = {
        s.A, s.Inx, s.Iny, s.Ix, s.Iy, s.Xo, s.Yo, s.Zx1, s.Zx2, s.Zy1, s.Zy2};
    for (int line = 0; line < core::kPanelLines; ++line)
        AddResultLine(text, kPanelNames[line], shown ? values[line] : std::nullopt,
                      core::kPanelUnitPowers[line], unit,
                      shown ? "縁が図心軸上にあるため求められません" : NoValuesReason(s));
}

void AddFurtherLines(std::string& text, const Evaluation& evaluation, core::Unit unit) {
    const core::CompositeProperties& s = evaluation.composite;
    const core::ExtendedProperties& e = evaluation.extended;
    const bool shown = core::HasMeaningfulValues(s);
    const std::array<std::optional<double>, core::kExtendedLines> values = {
        e.Ixy, e.theta, e.I1, e.I2, e.ix, e.iy, e.i1, e.i2, e.Zpx, e.Zpy, e.yp, e.xp, e.Sx, e.Sy};
    // Indexes into the values above, from Zpx to xp. These four give the plastic note as their
    // reason when there is one; moving an entry means changing these bounds.
    constexpr int kFirstPlastic = 8, kLastPlastic = 11;
    const std::string plasticNote = core::PlasticStatusNote(e.plastic);
    // The reasons go from the general to the particular: no values at all, then an area of zero or
    // less, then a value this section lacks.
    const std::string undefined = !shown     ? NoValuesReason(s)
                                  : s.A <= 0 ? "断面積が正でないため求められません"
                                             : "この断面では求められません";
    for (int line = 0; line < core::kExtendedLines; ++line) {
        const bool plastic = line >= kFirstPlastic && line <= kLastPlastic;
        AddResultLine(text, kExtendedNames[line], values[line], core::kExtendedUnitPowers[line],
                      unit, plastic && !plasticNote.empty() ? plasticNote : undefined);
    }
    const std::optional<section::SectionValues>& region = evaluation.sectionValues;
    // Empty both when the region is not given yet and when it came without torsion; either way the
    // lines say that the calculation is running.
    const std::optional<section::Torsion> computed = region ? region->torsion : std::nullopt;
    const section::Torsion torsion = computed.value_or(section::Torsion{});
    const std::array<std::optional<double>, core::kTorsionLines> torsionValues = {
        torsion.J, torsion.Iw, torsion.xs, torsion.ys};
    const std::string reason = !shown      ? NoValuesReason(s)
                               : !computed ? "計算中"
                                           : section::TorsionStatusNote(torsion);
    for (int line = 0; line < core::kTorsionLines; ++line)
        AddResultLine(text, kTorsionNames[line], shown ? torsionValues[line] : std::nullopt,
                      core::kTorsionUnitPowers[line], unit, reason);
}

} // namespace

// Writes the columns in the order ReadLine expects, with the three computed ones last, so copied
// rows can be pasted again.
std::string RowsAsText(const core::SectionTable& table, const std::vector<int>& rows) {
    std::string text;
    for (const int row : rows) {
        for (int column = core::ColShape; column <= core::ColRadius; ++column)
            text += table.Cell(column, row) + "\t";
        // The tab before this column is already written by the loop above, and the next loop puts
        // its tabs in front, so the line ends without one.
        text += table.IsDeducted(row) ? kDeductedText : "";
        for (int column = core::ColArea; column <= core::ColIny; ++column)
            text += "\t" + table.Cell(column, row);
        text += "\n";
    }
    return text;
}

RowsReading ReadRowsText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return {{}, "貼り付ける行がありません"};
    std::vector<std::string_view> lines = Split(text, '\n');
    // A final newline leaves an empty last part, which is no row: "a\nb\n" splits into three parts
    // and gives two rows. Blank lines further up stay as empty rows, so the lines below them keep
    // their places.
    if (lines.size() > 1 && Trimmed(lines.back()).empty())
        lines.pop_back();
    RowsReading reading;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        PastedRow row;
        // The first problem ends the reading and drops the rows read so far.
        if (auto problem = ReadLine(lines[line], row))
            return {{}, LineName(line) + *problem};
        reading.rows.push_back(std::move(row));
    }
    return reading;
}

// Returns the reason for a refusal, or nothing once the rows are in. firstRow counts from 0 and
// must not be negative.
std::optional<std::string> PasteRows(core::SectionTable& table, int firstRow,
                                     const std::vector<PastedRow>& rows) {
    const int count = static_cast<int>(rows.size());
    // The end is exclusive: with 50 rows, 3 rows from index 47 just fit, and from index 48 they
    // make 51 and are refused.
    if (firstRow + count > core::kRows)
        return "貼り付ける " + std::to_string(count) + " 行は " + std::to_string(firstRow + 1) +
               " 行目から 50 行目までに入りません";
    // Every target row must be free, even where the pasted line is empty, so a paste overwrites no
    // input.
    for (int i = 0; i < count; ++i)
        if (table.rows[firstRow + i].HasInput())
            return LineName(i) + "が入力のある " + std::to_string(firstRow + i + 1) +
                   " 行目に重なります";
    // Worked on a copy, kept once it all went.
    core::SectionTable pasted = table;
    for (int i = 0; i < count; ++i) {
        const int row = firstRow + i;
        core::Row& r = pasted.rows[row];
        r.shape = rows[i].shape;
        r.numbers = rows[i].numbers;
        r.deducted = rows[i].deducted;
        // An incomplete row is pasted as it stands and is not computed.
        if (r.IsComplete())
            core::ComputeRow(pasted, row);
    }
    table = std::move(pasted);
    return std::nullopt;
}

std::string ResultsAsText(const Evaluation& evaluation, core::Unit unit, bool withFurther) {
    std::string text;
    AddPanelLines(text, evaluation.composite, unit);
    if (withFurther)
        AddFurtherLines(text, evaluation, unit);
    return text;
}

} // namespace zarnek::document
