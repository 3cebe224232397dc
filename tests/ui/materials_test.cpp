// The material dialog and the grid's material column: each change a step of its own, the column
// there only while the section has more than one material.

#include "main_window_fixture.h"

#include "ui/Zairyo1.h"
#include "ui/Zarnek1Parts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

class MaterialsTest : public MainWindowTest {
  protected:
    // Opens 材料 from the menu, lets `act` work the dialog, and closes it.
    void InDialog(const std::function<void(TZairyoDlg&)>& act) {
        QTimer::singleShot(0, form.ZairyoDlg, [this, act] {
            act(*form.ZairyoDlg);
            form.ZairyoDlg->CloseBtn->click();
        });
        form.Zairyo1->trigger();
    }
    // Keys straight to the grid: the closed dialog may still hold the application's focus.
    void GridKey(Qt::Key key) { QTest::keyClick(grid(), key); }
    void GridType(char c) { QTest::keyClick(grid(), c); }
    void AddConcrete(const char* Fc) {
        InDialog([Fc](TZairyoDlg& dialog) {
            dialog.PresetBox->setCurrentIndex(dialog.PresetBox->count() - 1);
            dialog.FcEdit->setText(QString::fromUtf8(Fc));
            dialog.AddBtn->click();
        });
    }
};

TEST_F(MaterialsTest, ASecondMaterialShowsItsColumnAndTheRowsChooseItByNumber) {
    Rectangle(0, "0", "0", "1", "2");
    EXPECT_TRUE(grid()->isColumnHidden(kMaterialColumn));
    EXPECT_TRUE(form.TransformedLabel->text().isEmpty());

    AddConcrete("24");
    ASSERT_EQ(table().materials.size(), 2u);
    EXPECT_EQ(table().materials[1].name, "コンクリート Fc24");
    EXPECT_EQ(form.Undo1->statusTip(), u"元に戻す: 材料の追加"_s);
    EXPECT_FALSE(grid()->isColumnHidden(kMaterialColumn));
    EXPECT_EQ(form.TransformedLabel->text(), u"等価断面（基準: 鋼材 E=205000 N/mm²）"_s);
    EXPECT_EQ(grid()->CellText(kMaterialColumn, 0), u"1"_s);
    EXPECT_FALSE(grid()->viewport()->grab().isNull()) << "the material's cells are drawn";

    // End reaches the material's cell: it is the last that is shown in the row.
    Go(core::ColX, 0);
    GridKey(Qt::Key_End);
    EXPECT_EQ(Cursor(), std::pair(kMaterialColumn, 0));
    GridType('2');
    EXPECT_EQ(table().rows[0].material, 1);
    EXPECT_EQ(grid()->CellText(kMaterialColumn, 0), u"2"_s);
    GridType('3'); // no third material
    EXPECT_EQ(table().rows[0].material, 1);

    form.Undo1->trigger();
    EXPECT_EQ(table().rows[0].material, 0);
    form.Undo1->trigger();
    EXPECT_EQ(table().materials.size(), 1u);
    EXPECT_TRUE(grid()->isColumnHidden(kMaterialColumn));
    EXPECT_NE(Cursor().first, kMaterialColumn) << "the cursor leaves the hidden column";
}

TEST_F(MaterialsTest, AMaterialInUseIsNotRemovedAndBadModuliAreRefused) {
    Rectangle(0, "0", "0", "1", "2");
    AddConcrete("24");
    Go(kMaterialColumn, 0);
    GridType('2');
    ASSERT_EQ(table().rows[0].material, 1);
    const core::SectionTable before = table();

    dialogs.Forget();
    InDialog([](TZairyoDlg& dialog) {
        dialog.MaterialList->setCurrentItem(dialog.MaterialList->topLevelItem(1));
        dialog.RemoveBtn->click();
        dialog.EEdit->setText(u"-1"_s);
        dialog.ChangeBtn->click();
        dialog.FcEdit->setText(u"abc"_s);
        dialog.PresetBox->setCurrentIndex(dialog.PresetBox->count() - 1);
        dialog.AddBtn->click();
    });
    EXPECT_EQ(table(), before);
    ASSERT_EQ(dialogs.Asked().size(), 3u);
    EXPECT_EQ(dialogs.Asked()[0].text, "この材料を使っている行があるため削除できません");
    EXPECT_EQ(dialogs.Asked()[1].text, "E と G には正の数値を入力してください");
    EXPECT_EQ(dialogs.Asked()[2].text, "Fc と単位体積重量には正の数値を入力してください");

    // Made the reference, concrete moves to the top and the row keeps it.
    InDialog([](TZairyoDlg& dialog) {
        dialog.MaterialList->setCurrentItem(dialog.MaterialList->topLevelItem(1));
        dialog.ReferenceBtn->click();
    });
    EXPECT_EQ(table().materials[0].name, "コンクリート Fc24");
    EXPECT_EQ(table().rows[0].material, 0);
    EXPECT_EQ(Panel(0), u"    2.000000"_s) << "the row is of the reference material now";
}

} // namespace
} // namespace zarnek::ui
