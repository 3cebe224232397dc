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
#include "report/sheet_page.h"
#include "section/section_values.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>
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
    core::SectionTable& Table() { return document_.Table(); }
    // What the panel, the further values and the sheet show: the table as last refreshed.
    const document::Evaluation& Results() const { return evaluation_; }

    // Set by the close query when the user's answer already settles the closing.
    bool CloseConfirmed = false;
    // The current cell's text when the cursor entered it.
    std::string CellTextOnEntry;
    int VisibleRows = 0; // the grid's rows in sight, less one
    QString StatusText() const;
    void SetStatusText(const QString& text);

    // The shared work of the handlers.
    void UpdateRow(int column, int row);
    void CalcElement(int row);
    void RefreshSection();
    void UpdateUnitLabels();
    void DrawUnitLabels(const QString& unit);
    // The figure and rulers of the last refresh, which the calculation sheet shows too.
    const figure::FigurePictures& Pictures() const { return pictures_; }
    int ScaleDenominator() const { return document_.Scale(); }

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
    void WriteDataFile();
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
    void StringGrid1SetEditText(int column, int row, const QString& value);
    void StringGrid1KeyPress(QChar& key);
    void ComboBox1Exit();
    bool ComboBox1KeyPress(QKeyEvent* event); // true when the key was taken
    void ComboBox1DblClick();

    // The View menu: units and drawing scales.
    void IT1Click();
    void IT2Click();
    void SS0Click();
    void SS1Click() { ChooseScale(0); }
    void SS2Click() { ChooseScale(1); }
    void SS3Click() { ChooseScale(2); }
    void SS4Click() { ChooseScale(3); }
    void SS5Click() { ChooseScale(4); }
    void SS6Click() { ChooseScale(5); }
    void SS7Click() { ChooseScale(6); }
    void SS8Click() { ChooseScale(7); }
    void SS9Click() { ChooseScale(8); }
    void SS10Click() { ChooseScale(9); }
    void ClearScaleChecks();
    void LeaveCurrentCell();
    // The View menu: the window of further values and the principal axes on the figure.
    void Shosai1Click();
    void Shujiku1Click();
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

    // Controls, named as in the window's layout.
    platform::qt::DrawGrid* DrawGrid1;
    platform::qt::StringGrid* StringGrid1;
    QComboBox* ComboBox1;
    QPushButton* Button1;
    QLabel* Label1;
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

    QMenuBar* MainMenu1;
    QMenu* File2;
    QAction *New1, *Open1, *Save1, *SaveAs1, *PrintPreview1, *PrintSetup1, *Print1, *Exit1;
    QMenu* Edit12;
    QAction *Undo1, *Redo1;
    QAction *Kojo1, *X1, *Y1, *X2, *Katako1, *InsertRow1;
    QAction *CutRows1, *CopyRows1, *PasteRows1, *CopyResults1;
    TKatakoDlg* KatakoDlg;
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
    void CentreOnScreen();
    void ScrollToSection();
    figure::FittingScale WholeSectionScale() const;
    void RefitScale();
    void SetLargeView(bool on);
    void FollowClientSize();
    struct SpecifiedPlace {
        QWidget* control;
        QRect place;
    };
    void BuildControls(QWidget* client);
    void BuildResultsPanel(QWidget* client);
    void BuildFigureArea(QWidget* client);
    void BuildMenu();
    bool IsFileMenuShortcut(const QKeyEvent* key) const;
    void ConnectGrid();
    void ConnectViewMenu();

    std::array<QObject*, 3> ShapeListPopupParts() const;
    bool IsShapeListPopup(const QObject* watched) const;
    int HighlightedShape() const;
    bool ShapeListPopupEvent(QObject* watched, QEvent* event); // true when taken
    void PlaceShapeList(int row);
    void HideShapeList();
    void FollowShapeCell(int row);
    void MoveOn(int column, int row);
    void RecomputeRow(int row, bool inputChanged);
    void ForceRecalculation(int row);
    void RememberCurrentCellText();
    void ShiftCoordinates(int column, const char* statusText, const char* prompt);
    void InsertShape(const std::string& name, const std::vector<core::ElementInput>& rows);
    void DrawFigure();
    void DrawFigurePicture();
    // The region and torsion of the table last refreshed have arrived.
    void ShowSectionValues(const section::SectionValues& values);
    bool TorsionShown() const;
    void StartSectionValues();
    // Starts the torsion of the table last refreshed unless it is there or on its way.
    void RequestTorsion();
    void ShowCompositeNotes();
    void ShowXRuler(int horizontalScroll);
    void ShowYRuler(int verticalScroll);
    void ChooseUnit(core::Unit unit);
    void CheckUnit(core::Unit unit);
    void ChooseScale(int item);
    void CheckScale();
    // Makes what the last command changed one step of the history, named by `name`.
    void RecordStep(const std::string& name);
    // A cell typed in and left without Enter is a step of its own before the next command.
    void RecordTypedCell();
    void ShowHistory();
    // Shows the whole document again after an undo or redo.
    void ShowDocument();
    // Names the step undone or redone in the status line.
    void ReportHistoryStep(const QString& text);
    std::vector<int> ChosenRows() const;
    bool AskDiscard(const char* caption, const char* question);
    std::optional<std::string> ChooseDataFile(platform::FileDialogKind kind,
                                              const std::string& fileName);
    void LoadDataFile(const std::string& path, const datafile::DataFile& data);
    void ShowFileCaption();
    void ShowFirstCell();

    QWidget* client_;
    std::vector<SpecifiedPlace> specifiedPlaces_; // the controls' places at the specified size
    const platform::Services& services_;
    document::SectionDocument document_;
    QLabel* statusPanel_;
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
    document::Evaluation evaluation_; // of the last refresh; its region once it arrives
    SectionValuesJob* sectionValuesJob_;
    bool torsionRequested_ = false; // of the table handed to the job last
    QString announcedNotes_;        // the composite notes last put in the status line
    int LastHorzScroll = 0;         // the scroll positions the ruler images last followed
    int LastVertScroll = 0;
};

} // namespace zarnek::ui
