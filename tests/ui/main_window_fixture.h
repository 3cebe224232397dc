#pragma once
// The main window with its dialogs, driven by real key and mouse events; message boxes are
// answered by a script and beeps are counted.

#include "core/section_table.h"
#include "platform/qt/help_window.h"
#include "platform/services.h"
#include "scripted_dialogs.h"
#include "ui/Zarnek1.h"
#include "ui/ZarnekVer.h"
#include "ui/Zogen1.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarnek::ui {

// Whether the document counts as changed since it was opened or saved, and marking it saved.
inline bool IsModified(TForm1& form) {
    return form.Document().Modified() == document::ModifiedState::Changed;
}
inline void MarkSaved(TForm1& form) {
    document::SectionDocument& document = form.Document();
    document.Save(document.FileName(),
                  [](const std::string&, const core::SectionTable&, int) { return true; });
}

// One element as typed: shape index in the list (-1 none) and the texts of columns 2 to 6.
struct TypedRow {
    int shape;
    std::vector<const char*> cells;
};

class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest() { form.AttachWindows(&about, &zogen); }
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        grid()->setFocus();
    }

    platform::qt::StringGrid* grid() { return form.StringGrid1; }
    const core::SectionTable& table() { return form.Document().Table(); }
    // A cell as the grid shows it, with the text being typed in.
    std::string Cell(int column, int row) { return grid()->CellText(column, row).toStdString(); }
    QString Panel(int line) { return form.PanelEdits[line]->text(); }
    std::pair<int, int> Cursor() { return {grid()->Col(), grid()->Row()}; }

    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
    }
    // Makes a cell current with the grid focused, as after a click; a closed dialog may have
    // left the window inactive, where keys would reach no widget.
    void Go(int column, int row) {
        if (!form.isActiveWindow()) {
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        }
        grid()->setFocus();
        grid()->MoveTo(column, row);
    }
    // Picks the shape in the list as the user does: blank opens it, Enter takes the choice.
    void ChooseShape(int row, int shape) {
        Go(core::ColShape, row);
        Type(" ");
        form.ComboBox1->setCurrentIndex(shape);
        Key(Qt::Key_Return);
    }
    void TypeRow(int row, const TypedRow& typed) {
        ChooseShape(row, typed.shape);
        for (const char* text : typed.cells) {
            Type(text);
            Key(Qt::Key_Return);
        }
    }
    // A rectangle at (x, y) of the given width and height, in a row of its own.
    void Rectangle(int row, const char* x, const char* y, const char* width, const char* height) {
        TypeRow(row, {0, {x, y, width, height}});
    }
    QColor CellColour(int column, int row) {
        const QImage shot = grid()->viewport()->grab().toImage();
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        return shot.pixelColor(cell.right() - 3, cell.top() + 2);
    }

    platform::ScriptedDialogs dialogs;
    int beeps = 0;
    platform::Help help{dialogs, platform::qt::ShowBuiltInHelp};
    const platform::Services services{dialogs, [this] { ++beeps; }, help};
    TForm1 form{services};
    TAboutBox about;
    TZogenDlg zogen{help};
};

} // namespace zarnek::ui
