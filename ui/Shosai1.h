#pragma once
// The window of further section values: the product of inertia, the principal axes, the radii
// of gyration, the plastic moduli and the first moments, as the last refresh computed them, and
// the torsion values, which arrive later from their own thread. It only shows them; the main
// window fills it.

#include "core/result_texts.h"
#include "core/unit.h"

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace zarnek::ui {

class TShosaiForm : public QWidget {
    Q_OBJECT

  public:
    explicit TShosaiForm(QWidget* owner);

    // The values in the panel's formats, the note on missing plastic values and the unit.
    void ShowValues(const core::ExtendedTexts& texts, const std::string& note, core::Unit unit);
    // The torsion values of the table last shown are being computed.
    void ShowTorsionPending();
    // They have arrived: their texts, and what the user should know of the region and them.
    void ShowTorsion(const core::TorsionTexts& texts, const std::vector<std::string>& notes);
    // Shown beside the owner the first time, where the user left it afterwards.
    void Open();

    // The further values, then the torsion values.
    static constexpr int kLines = core::kExtendedLines + core::kTorsionLines;
    std::array<QLabel*, kLines> Captions;
    std::array<QLineEdit*, kLines> Values;
    std::array<QLabel*, kLines> Units;
    QLabel* Note;        // on missing plastic values
    QLabel* SectionNote; // on overlap, deductions where there is no material, and torsion

  protected:
    bool event(QEvent* event) override;

  private:
    QLabel* NoteLabel(const QString& name, int top, int height);

    QWidget* owner_;
    bool placed_ = false;
};

} // namespace zarnek::ui
