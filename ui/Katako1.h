#pragma once
// The dialog that chooses a rolled shape from the built-in tables and where it goes: a series,
// a designation found by typing part of its name, the reference point with the box corner or the
// centroid on it, and a rotation. A name typed in full with its dimensions, "BH-600x200x9x19",
// is offered above the series' designations. It shows the shape as the figure will draw it, with
// the shear centre of a shape that has it apart from the centroid; the caller writes the rows
// once the dialog is accepted.

#include "core/dimensioned_shapes.h"
#include "core/shapes.h"
#include "core/unit.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace zarnek::platform {
class Help;
}

namespace zarnek::ui {

// The preview's grid, lighter than the figure's aqua so that the shape stands out.
inline constexpr QRgb kPreviewGridColor = 0xffccffff;

class TKatakoDlg : public QDialog {
    Q_OBJECT
  public:
    TKatakoDlg(QWidget* owner, platform::Help& help);

    // Shows the dialog modally for a table in that unit; the result of exec(). What was chosen
    // stays for the next time.
    int Execute(core::Unit unit);

    // The designation chosen, nothing when none is.
    const core::Shape* ChosenShape() const;
    // The reference point and how the shape stands on it; nothing while X or Y is not a number.
    std::optional<core::ShapePlacement> Placement() const;
    // The chosen shape's rows as placed, none while the choice is incomplete.
    std::vector<core::ElementInput> Rows() const;

    QListWidget* SeriesList;
    QLineEdit* FilterEdit;
    QTreeWidget* ShapeList;
    QLineEdit* XEdit;
    QLineEdit* YEdit;
    QLabel* UnitLabel;
    QRadioButton* CornerButton;
    QRadioButton* CentroidButton;
    QComboBox* RotationBox;
    QLabel* Preview;
    QLabel* RowsLabel;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

  protected:
    bool event(QEvent* event) override;

  private:
    void BuildChoice();
    void BuildPlacement();
    void BuildButtons(platform::Help& help);
    void ListSeries();
    void FollowFilter();
    void ListShapes();
    void ShowChoice();

    core::Unit unit_ = core::Unit::Metre;
    bool placed_ = false; // beside the main window the first time; then where the user put it
    core::DimensionedShape typed_; // the shape the filter names by its dimensions, if any
};

} // namespace zarnek::ui
