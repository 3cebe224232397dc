#pragma once
// The dialog that edits the section's materials: the list with each one's moduli and modular
// ratio, adding one from the presets, renaming, new moduli, removing an unused one, and making
// one the reference. Every change goes to the document at once as its own step.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zarnek::document {
class SectionDocument;
}

namespace zarnek::platform {
class Dialogs;
class Help;
} // namespace zarnek::platform

namespace zarnek::ui {

class TZairyoDlg : public QDialog {
    Q_OBJECT
  public:
    TZairyoDlg(QWidget* owner, document::SectionDocument& document, platform::Dialogs& dialogs,
               platform::Help& help);

    // Shows the dialog modally on the document's materials.
    int Execute();

    QTreeWidget* MaterialList;
    QLineEdit* NameEdit;
    QLineEdit* EEdit;
    QLineEdit* GEdit;
    QPushButton* ChangeBtn;
    QPushButton* RemoveBtn;
    QPushButton* ReferenceBtn;
    QComboBox* PresetBox;
    QLineEdit* FcEdit;
    QLineEdit* UnitWeightEdit;
    QPushButton* AddBtn;
    QPushButton* CloseBtn;
    QPushButton* HelpBtn;

    void ChangeBtnClick();
    void RemoveBtnClick();
    void ReferenceBtnClick();
    void AddBtnClick();

  protected:
    bool event(QEvent* event) override;

  private:
    void BuildList();
    void BuildEditing();
    void BuildAdding();
    void BuildButtons(platform::Help& help);
    void ListMaterials(int current);
    void ShowCurrent();
    void FollowPreset();
    int Current() const;
    void Refuse(const char* text);

    document::SectionDocument& document_;
    platform::Dialogs& dialogs_;
    bool placed_ = false;
};

} // namespace zarnek::ui
