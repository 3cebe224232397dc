#pragma once
// The main window: the input grid, the results panel, the figure area and the menus. It shows
// the section document and sends it the commands; it keeps only the state of the editing.

#include "datafile/data_file.h"
#include "document/evaluation.h"
#include "document/section_document.h"
#include "figure/figure.h"
#include "platform/dialogs.h"
#include "platform/qt/printer.h"
#include "platform/qt/string_grid.h"
#include "platform/services.h"
#include "report/sheet_input.h"
#include "report/sheet_page.h"
#include "section/section_values.h"

#include <QSize>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class QAction;
class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QResizeEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QStatusBar;

namespace zarnek::platform::qt {
class DrawGrid;
class WindowHints;
} // namespace zarnek::platform::qt

namespace zarnek::ui {

class TAboutBox;
class TZogenDlg;
class TPrintPreview;
class TShosaiForm;
class TKatakoDlg;
class TZairyoDlg;
class SectionValuesJob;

class TForm1 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm1(const platform::Services& services);
    ~TForm1() override;

    // The windows created after the main window, which its commands show.
    void AttachWindows(TAboutBox* aboutBox, TZogenDlg* zogenDlg);
    void AttachPreview(TPrintPreview* preview);

    document::SectionDocument& Document() { return document_; }

    // Set by the close query when the user's answer already settles the closing.
    bool CloseConfirmed = false;
    int VisibleRows = 0; // the grid's rows in sight, less one

    // Shows the document as it now is: told by the document after each change.
    void RefreshSection();
    // The figure and rulers as the figure area shows them.
    const figure::FigurePictures& Pictures() const { return pictures_; }

    // Application and window events.
    void FormCreate();
    void FormActivate();
    // Shows the window centred on the screen and activates it; the start-up calls it once the
    // splash is gone.
    void ShowCentred();
    void ShowStatusHint(const QString& hint);
    void File2Click();
    void Exit1Click();
    void Contents1Click();
    void About1Click();
    // Moves the ruler images with the scrolled figure.
    void ScrollBox1Scroll();

    // The file commands and the closing of the window.
    void New1Click();
    void Open1Click();
    // What Open does once a file is chosen: a file that cannot be read is reported and leaves
    // the table as it was. Also opens the file named on the command line.
    void OpenDataFile(const std::string& path);
    void Save1Click();
    void SaveAs1Click();
    void FormCloseQuery(bool& canClose);
    void FormClose(bool& freeWindow);

    // The print commands; they come with the calculation sheet.
    void PrintPreview1Click();
    void PrintSetup1Click();
    void Print1Click();
    // Prints the calculation sheet through the print dialog, from the main window or the
    // preview, with the preview's placement. Returns the layout printed with, nothing when
    // cancelled.
    std::optional<report::SheetLayout> PrintReport();
    // The table, the panel texts and the figure as the calculation sheet reads them now.
    report::SheetSource Sheet();

    // The input grid and the shape list.
    void DrawGrid1DrawCell(QPainter& painter, int column, int row, const QRect& rect);
    void StringGrid1DrawCell(const platform::qt::StringGrid::CellPaint& cell);
    bool StringGrid1SelectCell(int column, int row);
    void StringGridTopLeft();
    void StringGrid1KeyPress(QChar& key);
    void ComboBox1Exit();
    bool ComboBox1KeyPress(QKeyEvent* event); // true when the key was taken
    void ComboBox1DblClick();

    // The View menu: units and drawing scales.
    void IT1Click();
    void IT2Click();
    void SS0Click();
    // SS1 to SS10: the scale of the menu item.
    void ChooseScale(int item);
    void LeaveCurrentCell();
    // The View menu: the window of further values and the principal axes on the figure.
    void Shosai1Click();
    // The View menu: the scale at which the whole section fits the figure area, and the large
    // view, in which the window can be resized and the grid and the figure grow with it.
    void Zentai1Click();
    void Kakudai1Click();

    // The table edit commands.
    void Undo1Click();
    void Redo1Click();
    void InsertRow1Click();
    void CopyRows1Click();
    void CutRows1Click();
    void PasteRows1Click();
    void CopyResults1Click();
    void Kojo1Click();
    void X1Click();
    void Y1Click();
    void X2Click();
    void Katako1Click();
    void Zairyo1Click();
    void MaterialBoxChoose(int material);
    void ChooseMaterialByKey(QChar key);

    // Controls, named as in the window's layout.
    platform::qt::DrawGrid* DrawGrid1;
    platform::qt::StringGrid* StringGrid1;
    QComboBox* ComboBox1;
    QComboBox* MaterialBox; // the row's material, over its cell while that is current
    QPushButton* Button1;
    QLabel* Label1;
    QLabel* TransformedLabel;              // the transformed section's caption beside Label1
    std::array<QLabel*, 11> PanelLabels;   // Label2 to Label12
    std::array<QLineEdit*, 11> PanelEdits; // Edit1 to Edit11
    QLabel* Image4;
    QLabel* OverlapMark; // beside ΣA while the sums count area twice or deduct from nothing
    QScrollArea* ScrollBox1;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    QStatusBar* StatusBar1;
    QLabel* StatusPanel; // StatusBar1.Panels[0], where the hints and what a command did show

    QMenuBar* MainMenu1;
    QMenu* File2;
    QAction *New1, *Open1, *Save1, *SaveAs1, *PrintPreview1, *PrintSetup1, *Print1, *Exit1;
    QMenu* Edit12;
    QAction *Undo1, *Redo1;
    QAction *Kojo1, *X1, *Y1, *X2, *Katako1, *Zairyo1, *InsertRow1;
    QAction *CutRows1, *CopyRows1, *PasteRows1, *CopyResults1;
    TKatakoDlg* KatakoDlg;
    TZairyoDlg* ZairyoDlg;
    QMenu* Zahyo1;
    QMenu* Show1;
    QMenu* SS0;
    std::array<QAction*, 10> ScaleItems; // SS1 to SS10
    QMenu* IT0;
    QAction *IT1, *IT2;
    QAction *Zentai1, *Kakudai1;
    QAction *Shosai1, *Shujiku1, *ShosaiInsatsu1;
    TShosaiForm* ShosaiForm;
    QMenu* Help2;
    QAction *Contents1, *About1;

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void SetLargeView(bool on);
    void FollowClientSize();
    struct SpecifiedPlace {
        QWidget* control;
        QRect place;
    };
    void ConnectGrid();

    bool ShapeListPopupEvent(QObject* watched, QEvent* event); // true when taken
    // A cell typed in and left without Enter becomes the document's text, a step of its own,
    // before anything else reads or changes the document.
    void CommitTypedCell();
    void ShiftCoordinates(int column, const char* statusText, const char* prompt);
    // The figure of the document as it now is, and its rulers unscrolled unless they are to stay.
    void DrawFigure(bool rulers = true);
    // The region and torsion of a table revision have arrived.
    void ShowSectionValues(std::uint64_t tableRevision, const section::SectionValues& values);
    // Starts the region of the current table, and its torsion when wanted or while something
    // shows it, unless they are there or on their way.
    void RequestSectionValues(bool torsionWanted = false);
    void ShowCompositeNotes();
    // Undo or redo, named in the status line.
    void WalkHistory(bool (document::SectionDocument::*walk)(), const QString& report);

    QWidget* client_;
    std::vector<SpecifiedPlace> specifiedPlaces_; // the controls' places at the specified size
    const platform::Services& services_;
    document::SectionDocument document_;
    platform::qt::WindowHints* hints_;   // on from the first activation
    bool placed_ = false;                // centred on the first activation
    std::optional<QPoint> reportHeldAt_; // the mouse's place when an undo or redo reported
    QPoint restingMouse_;               // where the mouse last was over the dropped-down shape list
    bool largeView_ = false;            // resizable, the grid and figure following its size
    std::optional<QPoint> normalPlace_; // where the window stood before the large view
    int fittedScale_ = 0;               // the scale 全体表示 chose, 0 once another is chosen
    bool refitPending_ = false;         // the large view changed with the fitted scale in force
    TAboutBox* aboutBox_ = nullptr;
    TZogenDlg* zogenDlg_ = nullptr;
    figure::FigurePictures pictures_;
    TPrintPreview* preview_ = nullptr;
    platform::qt::QtPrinter printer_;
    // The editor's text while a number cell is typed in, before it becomes the document's.
    struct TypedCell {
        int column, row;
        std::string text;
    };
    std::optional<TypedCell> typing_;
    std::uint64_t shownTableRevision_ = ~0ull; // whose values the grid and panel show
    std::pair<std::uint64_t, bool> shownFigure_{~0ull, false}; // the revision and axes drawn
    // What the sheet was last drawn from, and for which revision, choices and values.
    std::unique_ptr<report::SheetInput> sheet_;
    using SheetKey = std::tuple<std::uint64_t, bool, bool, bool, bool, int, QSize>;
    SheetKey sheetKey_;
    SectionValuesJob* sectionValuesJob_;
    // The table revision handed to the job last, and whether its torsion was asked for.
    std::uint64_t requestedRevision_ = ~0ull;
    bool torsionRequested_ = false;
    QString announcedNotes_; // the composite notes last put in the status line
    int LastHorzScroll = 0;  // the scroll positions the ruler images last followed
    int LastVertScroll = 0;
};

} // namespace zarnek::ui
