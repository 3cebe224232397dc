#pragma once
// What the main window's source files and its dialogs share: the grid's rows, the help context of
// the window and the conversion of the table's texts.

#include "document/evaluation.h"
#include "figure/region_marks.h"

#include <QString>

#include <string>

namespace zarnek::ui {

inline constexpr int kRowHeight = 20;
inline constexpr int kRowPitch = kRowHeight + 1; // a row and its grid line
// The main window's client area and input grid at their specified sizes.
inline constexpr int kClientWidth = 641;
inline constexpr int kClientHeight = 495;
inline constexpr int kSpecifiedGridHeight = 131;
inline constexpr int kHelpMain = 301;

// The PDF file a print run offers where there is no printer: the data file's name with ".pdf"
// in its folder, or Zarnek.pdf in the home folder while the table has no file.
QString PdfFileFor(const std::string& dataFile);

// The overlap's outline and the shear centre in the table's coordinates, drawn with the
// principal axes; none until the region arrives.
figure::RegionMarks RegionMarksOf(const document::Evaluation& evaluation);

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace zarnek::ui
