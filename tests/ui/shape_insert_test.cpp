// Inserting a rolled shape from the Edit menu: the dialog's choice and placement, the rows it
// writes and its refusal when they do not fit.

#include "main_window_fixture.h"

#include "ui/Katako1.h"

#include "core/composite.h"
#include "figure/region_marks.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <string_view>

namespace zarnek::ui {

using namespace Qt::StringLiterals;

namespace {

class ShapeInsertTest : public MainWindowTest {
  protected:
    TKatakoDlg& dialog() { return *form.KatakoDlg; }

    // Runs the Edit menu item with the dialog answered by `choose` once it is shown.
    void Insert(std::function<void(TKatakoDlg&)> choose) {
        QTimer::singleShot(0, &dialog(), [this, choose] {
            choose(dialog());
            if (dialog().isVisible()) { // a choice that left OK disabled
                ADD_FAILURE() << "the dialog is still open";
                dialog().reject();
            }
        });
        form.Katako1->trigger();
    }
    // Chooses the series of that table and types into the filter.
    static void Choose(TKatakoDlg& dialog, std::string_view series, const char* typed) {
        const auto& all = core::BuiltInShapeSeries();
        const auto chosen =
            std::find_if(all.begin(), all.end(),
                         [series](const core::ShapeSeries& s) { return s.id == series; });
        ASSERT_NE(chosen, all.end()) << series;
        dialog.SeriesList->setCurrentRow(static_cast<int>(chosen - all.begin()));
        dialog.FilterEdit->setText(QString::fromUtf8(typed));
    }
    // The first and last columns of the preview that the figure's grid reaches: the
    // figure's own place in the preview.
    static std::pair<int, int> GridColumns(TKatakoDlg& dialog) {
        const QImage preview = dialog.Preview->pixmap().toImage();
        int first = preview.width(), last = -1;
        for (int x = 0; x < preview.width(); ++x)
            for (int y = 0; y < preview.height(); ++y)
                if (preview.pixel(x, y) == kPreviewGridColor) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
    static QStringList Listed(TKatakoDlg& dialog) {
        QStringList names;
        for (int i = 0; i < dialog.ShapeList->topLevelItemCount(); ++i)
            names << dialog.ShapeList->topLevelItem(i)->text(0);
        return names;
    }
};

TEST_F(ShapeInsertTest, OkWritesTheShapeIntoTheEmptyRowsFromTheCurrentRow) {
    Rectangle(0, "0", "0", "30", "2"); // a cover plate in row 1, in metres
    Rectangle(3, "0", "-1", "1", "1"); // a row with input below the cursor
    Go(core::ColX, 1);
    MarkSaved(form);
    Insert([](TKatakoDlg& d) {
        EXPECT_TRUE(d.isModal());
        EXPECT_EQ(d.windowTitle(), u"形鋼の挿入"_s);
        EXPECT_EQ(d.UnitLabel->text(), u"(m)"_s);
        Choose(d, "jis-h", "h 300 × 300");
        EXPECT_EQ(Listed(d), QStringList{u"H-300x300x10x15"_s});
        EXPECT_EQ(d.ShapeList->currentItem()->text(1), u"H=300, B=300, t1=10, t2=15, r=13"_s);
        EXPECT_EQ(d.RowsLabel->text(), u"使う行数: 11"_s);
        // The square figure of a square shape fills the box's height, centred across it.
        const auto [first, last] = GridColumns(d);
        const int width = d.Preview->pixmap().width(), height = d.Preview->pixmap().height();
        EXPECT_NEAR(first + last, width - 1, 2);
        EXPECT_NEAR(last - first + 1, height, 2);
        d.OKBtn->click();
    });
    // Rows 2, 3, 5 ... 12 in the grid's numbering; the row with input keeps it.
    EXPECT_EQ(Cell(core::ColShape, 1), core::kRectangle);
    EXPECT_EQ(Cell(core::ColWidth, 1), "0.3");
    EXPECT_EQ(Cell(core::ColY, 3), "-1");
    EXPECT_EQ(Cell(core::ColShape, 12), core::kCircle);
    EXPECT_EQ(Cell(core::ColShape, 13), "");
    EXPECT_EQ(core::ComputedRows(table()).size(), 13u);
    EXPECT_TRUE(IsModified(form));
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 1));
    // ΣA = 60 + 1 + the section's own 0.011845 m², as the panel shows it.
    EXPECT_EQ(Panel(0), u"   61.011845"_s);
}

TEST_F(ShapeInsertTest, ShapesThatDoNotFitBelowTheCurrentRowAreRefusedWithTheRowsNeeded) {
    Rectangle(45, "0", "0", "1", "1");
    Go(core::ColX, 40);
    MarkSaved(form);
    Insert([](TKatakoDlg& d) {
        Choose(d, "jis-h", "H-300x300");
        d.OKBtn->click();
    });
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].caption, "形鋼の挿入");
    EXPECT_EQ(dialogs.Asked()[0].text, "H-300x300x10x15 には空いている行が 11 行必要ですが、41 "
                                       "行目から 50 行目までに空いている行は 9 行です");
    EXPECT_EQ(core::ComputedRows(table()), std::vector<int>{45});
    EXPECT_FALSE(IsModified(form));
}

TEST_F(ShapeInsertTest, CancelChangesNothing) {
    Insert([](TKatakoDlg& d) {
        Choose(d, "jis-h", "300x300");
        d.CancelBtn->click();
    });
    EXPECT_FALSE(table().rows[0].HasInput());
    EXPECT_FALSE(IsModified(form));
}

TEST_F(ShapeInsertTest, TheDialogStandsBesideTheWindowAndTheArrowKeysReachTheGridAfterIt) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Go(core::ColX, 10);
        Insert([this, ok](TKatakoDlg& d) {
            // The test screen has no room beside the window: level with its top, not centred on it.
            EXPECT_EQ(d.frameGeometry().top(), form.frameGeometry().top());
            Choose(d, "jis-h", "H-300x300");
            (ok ? d.OKBtn : d.CancelBtn)->click();
        });
        // The closed dialog, a child of the window, kept the activation.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == &form; }, 1000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 11));
    }
}

TEST_F(ShapeInsertTest, PlacementRotationAndUnitReachTheRowsAndOkWaitsForNumbers) {
    form.IT2->trigger(); // centimetres
    Insert([](TKatakoDlg& d) {
        EXPECT_EQ(d.UnitLabel->text(), u"(cm)"_s);
        Choose(d, "jis-pipe", "P-165.2x5");
        ASSERT_EQ(Listed(d), QStringList{u"P-165.2x5.0"_s});
        d.XEdit->setText(QStringLiteral("x"));
        EXPECT_FALSE(d.OKBtn->isEnabled());
        EXPECT_EQ(d.RowsLabel->text(), u"基準点の座標が数値ではありません"_s);
        EXPECT_TRUE(d.Preview->pixmap().isNull());
        d.XEdit->setText(QStringLiteral("100"));
        d.YEdit->setText(QStringLiteral("-5"));
        d.CentroidButton->setChecked(true);
        EXPECT_TRUE(d.OKBtn->isEnabled());
        EXPECT_FALSE(d.Preview->pixmap().isNull());
        d.OKBtn->click();
    });
    // The pipe's centre on (100, −5), its radii in centimetres.
    EXPECT_EQ(Cell(core::ColX, 0), "100");
    EXPECT_EQ(Cell(core::ColY, 0), "-5");
    EXPECT_EQ(Cell(core::ColRadius, 0), "8.26");
    EXPECT_EQ(Cell(core::ColRadius, 1), "7.76");
    EXPECT_TRUE(table().IsDeducted(1));
    EXPECT_EQ(Panel(5), u"      100.00"_s); // ΣXo in centimetres
}

TEST_F(ShapeInsertTest, ANameOfAnotherSeriesMovesTheChoiceToItsSeries) {
    Insert([](TKatakoDlg& d) {
        Choose(d, "jis-h", "");
        d.FilterEdit->setText(u"IPE 300"_s);
        EXPECT_EQ(core::BuiltInShapeSeries()[d.SeriesList->currentRow()].id, "en-i");
        EXPECT_EQ(Listed(d), QStringList{u"IPE 300"_s});
        d.FilterEdit->setText(u"no such name"_s); // found nowhere: the series stays
        EXPECT_EQ(core::BuiltInShapeSeries()[d.SeriesList->currentRow()].id, "en-i");
        d.CancelBtn->click();
    });
}

TEST_F(ShapeInsertTest, TheFilterKeepsTheChosenDesignationWhileItIsListed) {
    Insert([](TKatakoDlg& d) {
        Choose(d, "en-i", "ipe");
        const int all = d.ShapeList->topLevelItemCount();
        d.ShapeList->setCurrentItem(
            d.ShapeList->findItems(QStringLiteral("IPE 300"), Qt::MatchExactly)[0]);
        d.FilterEdit->setText(QStringLiteral("ipe 3"));
        EXPECT_LT(d.ShapeList->topLevelItemCount(), all);
        EXPECT_EQ(d.ChosenShape()->name, "IPE 300");
        d.FilterEdit->setText(QStringLiteral("no such name"));
        EXPECT_EQ(d.ChosenShape(), nullptr);
        EXPECT_FALSE(d.OKBtn->isEnabled());
        d.CancelBtn->click();
    });
}

// How many pixels of the preview are drawn in the shear centre's colour.
int ShearCentrePixels(TKatakoDlg& dialog) {
    const QImage preview = dialog.Preview->pixmap().toImage();
    const QRgb colour =
        qRgb(figure::kShearCentreColor.r, figure::kShearCentreColor.g, figure::kShearCentreColor.b);
    int count = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            count += preview.pixel(x, y) == colour;
    return count;
}

TEST_F(ShapeInsertTest, ANameWithItsDimensionsIsOfferedFirstUnderItsTitleAndWritten) {
    Insert([](TKatakoDlg& d) {
        Choose(d, "jis-h", "bh 600 × 200 × 9 × 19");
        EXPECT_EQ(Listed(d), QStringList{u"BH-600x200x9x19（溶接H形鋼）"_s});
        EXPECT_EQ(d.ShapeList->currentItem()->text(1), u"H=600, B=200, tw=9, tf=19"_s);
        EXPECT_EQ(d.RowsLabel->text(), u"使う行数: 3"_s);
        EXPECT_EQ(ShearCentrePixels(d), 0) << "a doubly symmetric shape marks no shear centre";
        d.FilterEdit->setText(u"BH-600x200x9x0"_s);
        EXPECT_EQ(d.ChosenShape(), nullptr);
        EXPECT_FALSE(d.OKBtn->isEnabled());
        EXPECT_EQ(d.RowsLabel->text(), u"寸法は正の数値で入力してください"_s);
        d.FilterEdit->setText(u"CT-150x300x10x15"_s);
        EXPECT_EQ(Listed(d).value(0), u"CT-150x300x10x15（CT形鋼）"_s);
        EXPECT_GT(ShearCentrePixels(d), 0) << "a tee's shear centre lies in its flange";
        d.FilterEdit->setText(u"BH-600x200x9x19"_s);
        d.OKBtn->click();
    });
    ASSERT_EQ(core::ComputedRows(table()).size(), 3u);
    EXPECT_NEAR(core::ComputeComposite(table()).A, 0.012658, 1e-12); // in metres
}

} // namespace
} // namespace zarnek::ui
