#include "calc.h"
#include "section_file.h"
#include "section_values.h"

#include "core/composite.h"
#include "core/element.h"
#include "core/extended.h"
#include "core/grid_format.h"
#include "core/number_text.h"
#include "core/result_texts.h"
#include "datafile/data_file.h"
#include "document/evaluation.h"

#include <cmath>
#include <optional>
#include <sstream>

namespace zarnek::cli {

namespace {

// Every number as the shortest text that reads back as the same double; JSON has no form for
// infinity or NaN, which an overflowing input can produce.
std::string JsonNumber(std::optional<double> value) {
    if (!value || !std::isfinite(*value))
        return "null";
    return core::ShortestNumberText(*value);
}

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            json += {'\\', static_cast<char>(c)};
        } else if (c < 0x20) {
            constexpr const char* kHex = "0123456789abcdef";
            json += {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        } else {
            json += static_cast<char>(c);
        }
    }
    return json + "\"";
}

// Name-value pairs of one JSON object, written in the order given.
class JsonObject {
  public:
    JsonObject& Add(const char* name, const std::string& json) {
        text_ += (text_.empty() ? "{" : ", ") + JsonString(name) + ": " + json;
        return *this;
    }
    JsonObject& Add(const char* name, std::optional<double> value) {
        return Add(name, JsonNumber(value));
    }
    std::string Text() const { return text_.empty() ? "{}" : text_ + "}"; }
    static std::string String(const std::string& text) { return JsonString(text); }

  private:
    std::string text_;
};

std::string ElementJson(const core::SectionTable& table, int row) {
    const core::ElementProperties& e = table.Elem(row);
    return JsonObject()
        .Add("row", JsonNumber(row + 1))
        .Add("shape", JsonString(table.Cell(core::ColShape, row)))
        .Add("deducted", table.IsDeducted(row) ? "true" : "false")
        .Add("A", e.A)
        .Add("Inx", e.Inx)
        .Add("Iny", e.Iny)
        .Add("x0", e.x0)
        .Add("y0", e.y0)
        .Add("Ix", e.Ix)
        .Add("Iy", e.Iy)
        .Add("xmin", e.xmin)
        .Add("xmax", e.xmax)
        .Add("ymin", e.ymin)
        .Add("ymax", e.ymax)
        .Text();
}

// The materials of a transformed section, each with its modular ratio.
std::string MaterialsJson(const core::SectionTable& table) {
    std::string materials;
    for (std::size_t i = 0; i < table.materials.size(); ++i) {
        const core::Material& material = table.materials[i];
        materials += (materials.empty() ? "" : ", ") +
                     JsonObject()
                         .Add("name", JsonString(datafile::PrintableText(material.name)))
                         .Add("E", material.E)
                         .Add("G", material.G)
                         .Add("n", core::MaterialRatio(table, static_cast<int>(i)))
                         .Text();
    }
    return "[" + materials + "]";
}

std::string CompositeJson(const core::CompositeProperties& c) {
    if (!core::HasMeaningfulValues(c))
        return "null";
    return JsonObject()
        .Add("A", c.A)
        .Add("Inx", c.Inx)
        .Add("Iny", c.Iny)
        .Add("Ix", c.Ix)
        .Add("Iy", c.Iy)
        .Add("Xo", c.Xo)
        .Add("Yo", c.Yo)
        .Add("Zx1", c.Zx1)
        .Add("Zx2", c.Zx2)
        .Add("Zy1", c.Zy1)
        .Add("Zy2", c.Zy2)
        .Add("xmin", c.extents.xmin)
        .Add("xmax", c.extents.xmax)
        .Add("ymin", c.extents.ymin)
        .Add("ymax", c.extents.ymax)
        .Text();
}

std::string ExtendedJson(const core::CompositeProperties& c, const core::ExtendedProperties& e) {
    if (!core::HasMeaningfulValues(c))
        return "null";
    return JsonObject()
        .Add("Ixy", e.Ixy)
        .Add("I1", e.I1)
        .Add("I2", e.I2)
        .Add("theta", e.theta)
        .Add("ix", e.ix)
        .Add("iy", e.iy)
        .Add("i1", e.i1)
        .Add("i2", e.i2)
        .Add("Zpx", e.Zpx)
        .Add("Zpy", e.Zpy)
        .Add("yp", e.yp)
        .Add("xp", e.xp)
        .Add("Sx", e.Sx)
        .Add("Sy", e.Sy)
        .Add("plastic_status", JsonString(core::PlasticStatusWord(e.plastic)))
        .Text();
}

// A caption, the value or blanks in its place, and the unit.
void WriteLine(std::ostream& out, const char* caption, const std::string& text,
               const std::string& unit) {
    out << caption << (text.empty() ? std::string(12, ' ') : text)
        << (unit.empty() ? "" : " " + unit) << "\n";
}

void WriteJson(std::ostream& out, const std::optional<std::string>& file,
               const core::SectionTable& table, double scale,
               const document::Evaluation& evaluation) {
    std::string elements;
    for (const int row : core::ComputedRows(table))
        elements += (elements.empty() ? "" : ", ") + ElementJson(table, row);
    std::string texts;
    for (const std::string& text : evaluation.panel)
        texts += (texts.empty() ? "" : ", ") + JsonString(text);
    JsonObject object;
    if (file)
        object.Add("file", JsonString(datafile::PrintableText(*file)));
    object.Add("unit", JsonString(core::UnitName(table.UnitIsCm))).Add("scale", scale);
    if (core::IsTransformed(table))
        object.Add("materials", MaterialsJson(table))
            .Add("reference", JsonString(datafile::PrintableText(table.materials[0].name)));
    object.Add("elements", "[" + elements + "]")
        .Add("composite", CompositeJson(evaluation.composite))
        .Add("extended", ExtendedJson(evaluation.composite, evaluation.extended))
        .Add("panel", "[" + texts + "]");
    if (const auto& values = evaluation.sectionValues) {
        object.Add("region", RegionJson<JsonObject>(values->region));
        if (values->torsion)
            object.Add("torsion", TorsionJson<JsonObject>(*values->torsion));
    }
    out << object.Text() << "\n";
}

// The caption of a transformed section and its materials, one a line.
void WriteMaterials(std::ostream& out, const core::SectionTable& table) {
    out << datafile::PrintableText(core::TransformedCaption(table)) << "\n";
    for (std::size_t i = 0; i < table.materials.size(); ++i) {
        const core::Material& material = table.materials[i];
        out << "材料 " << i + 1 << " " << datafile::PrintableText(material.name)
            << "  E=" << core::NumberText(material.E)
            << " N/mm²  G=" << core::NumberText(material.G)
            << " N/mm²  n=" << core::NumberText(core::MaterialRatio(table, static_cast<int>(i)))
            << "\n";
    }
}

void WriteText(std::ostream& out, const core::SectionTable& table,
               const document::Evaluation& evaluation) {
    if (core::IsTransformed(table))
        WriteMaterials(out, table);
    for (const int row : core::ComputedRows(table)) {
        out << core::RowLabel(row) << " "
            << datafile::PrintableText(table.Cell(core::ColShape, row));
        for (int column = core::ColArea; column <= core::ColIny; ++column)
            out << " " << core::GridCellText(table, column, row);
        out << "\n";
    }
    for (int line = 0; line < core::kPanelLines; ++line)
        WriteLine(out, core::kPanelCaptions[line], evaluation.panel[line],
                  core::UnitText(core::kPanelUnitPowers[line], table.UnitIsCm));
    for (int line = 0; line < core::kExtendedLines; ++line)
        WriteLine(out, core::kExtendedCaptions[line], evaluation.further.texts[line],
                  core::UnitText(core::kExtendedUnitPowers[line], table.UnitIsCm));
    if (!evaluation.sectionValues)
        return;
    for (const ValueLine& line :
         SectionValueLines(*evaluation.sectionValues, evaluation.composite, table.UnitIsCm))
        WriteLine(out, line.caption, line.text,
                  line.unitPower ? core::UnitText(*line.unitPower, table.UnitIsCm) : "");
}

ExitStatus Calculate(const std::string& path, CalcFormat format, SectionFile& file,
                     std::ostream& out, std::ostream& err) {
    const core::SectionTable& table = file.table;
    // The region and its finite elements cost far more than the sums, so a batch may go without.
    const document::Evaluation evaluation =
        format.region ? document::EvaluateWithSection(table) : document::Evaluate(table);
    if (format.json)
        WriteJson(out, format.named ? std::optional(path) : std::nullopt, table, file.scale,
                  evaluation);
    else
        WriteText(out, table, evaluation);
    return ReportSectionFaults(datafile::PrintableText(path) + ": ", table, err) ? kExitFileError
                                                                                 : kExitOk;
}

// What a batch's JSON Lines hold for a file that cannot be read or computed: its path and why.
std::string ErrorJson(const std::string& path, std::string message) {
    while (message.ends_with('\n'))
        message.pop_back();
    return JsonObject()
               .Add("file", JsonString(datafile::PrintableText(path)))
               .Add("error", JsonString(message))
               .Text() +
           "\n";
}

} // namespace

CalcResult CalcFile(const std::string& path, CalcFormat format) {
    std::ostringstream out, err;
    ExitStatus status = kExitFileError;
    if (std::optional<SectionFile> file = LoadSectionFile(path, err))
        status = Calculate(path, format, *file, out, err);
    if (!format.named)
        return {out.str(), err.str(), status};
    if (format.json)
        return {status == kExitOk ? out.str() : ErrorJson(path, err.str()), err.str(), status};
    return {"==> " + datafile::PrintableText(path) + " <==\n" + out.str(), err.str(), status};
}

} // namespace zarnek::cli
