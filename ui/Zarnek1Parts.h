#pragma once
// What the main window's source files and its dialogs share: the grid's rows, the help context of
// the window and the conversion of the table's texts.

#include "document/evaluation.h"
#include "document/section_document.h"
#include "figure/region_marks.h"

#include "core/section_table.h"

#include <QString>

#include <array>

class QAction;
class QComboBox;
class QObject;
class QWidget;

#include <string>

namespace zarnek::platform {
class Dialogs;
}

namespace zarnek::ui {

class TForm1;

inline constexpr int kRowHeight = 20;
inline constexpr int kRowPitch = kRowHeight + 1; // a row and its grid line
// The main window's client area and input grid at their specified sizes.
inline constexpr int kClientWidth = 641;
inline constexpr int kClientHeight = 495;
inline constexpr int kSpecifiedGridHeight = 131;
inline constexpr int kHelpMain = 301;

// The grid's columns are the table's, and one more for the row's material, shown after the
// radius while the section has more than one material and hidden otherwise.
inline constexpr int kMaterialColumn = core::kColumns;
inline constexpr int kGridColumns = core::kColumns + 1;
// The row's material as the grid shows it: its number, from 1, on a row with input.
QString MaterialCellText(const core::SectionTable& table, int row);

// The PDF file a print run offers where there is no printer: the data file's name with ".pdf"
// in its folder, or Zarnek.pdf in the home folder while the table has no file.
QString PdfFileFor(const std::string& dataFile);

// The overlap's outline and the shear centre in the table's coordinates, drawn with the
// principal axes; none until the region arrives.
figure::RegionMarks RegionMarksOf(const document::Evaluation& evaluation);

// The drop-down of the shape list: its frame, the list in it and the list's viewport.
std::array<QObject*, 3> ShapeListPopupParts(const QComboBox* list);

// Shows the shape in the list; a shape that is none of the list's leaves it as it was.
void ShowShape(QComboBox* list, core::ElementShape shape);

// The undo and redo items greyed when there is nothing to take, their hints naming the step.
void ShowHistory(QAction* undo, QAction* redo, const document::SectionDocument& document);

// The View menu's items reach their handlers, each failure told in the dialogs' error box.
void ConnectViewMenu(TForm1& form, platform::Dialogs& dialogs);

// Shows or hides the grid's material column, with the header over it.
void ShowMaterialColumn(TForm1& form, bool shown);

// Puts the window in the middle of its screen.
void CentreOnScreen(QWidget& window);

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace zarnek::ui
