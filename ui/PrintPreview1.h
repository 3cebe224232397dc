#pragma once
// The print preview: one page of the calculation sheet at a time, as the printer will print it,
// with paging, zoom, placement on the paper, a copy to the clipboard and printing.

#include "platform/printer.h"
#include "platform/services.h"
#include "report/sheet_page.h"

#include <QDialog>

#include <functional>
#include <optional>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QStatusBar;

namespace zarnek::platform::qt {
class WindowHints;
}

namespace zarnek::ui {

// What the preview needs of the main window. The sheet is read anew whenever a page is drawn.
struct PreviewHost {
    QWidget* mainWindow = nullptr; // the preview lies over it
    // The table, the panel texts and the sheet's pictures as the main window holds them now.
    std::function<report::SheetSource()> sheet;
    platform::Printer* printer = nullptr;
    // The main window's print command for the preview: the layout the sheet was printed with,
    // nothing when the user cancelled.
    std::function<std::optional<report::SheetLayout>()> print;
    std::function<void()> about; // shows the About box modally
};

// The print command shared by the two windows: "印刷" in the status line, the page dialog, the
// print run and its failure message. Returns the layout the sheet was printed with; nothing when
// the dialog was cancelled.
std::optional<report::SheetLayout>
PrintReport(const platform::Services& services, platform::Printer& printer,
            const report::SheetSource& source, int placement, double screenPixelsPerInch,
            const std::function<void(const QString&)>& setStatus);

class TPrintPreview : public QDialog {
    Q_OBJECT
  public:
    explicit TPrintPreview(const platform::Services& services);

    void Attach(PreviewHost host) { host_ = std::move(host); }

    // The placement on the paper (0 until the first page is drawn, then kPlaceLeft...) and the
    // zoom (0 until the first page is shown); both outlast each opening of the preview, and the
    // main window prints with this placement too.
    int SheetPlacement = 0;
    double PreviewZoom = 0;
    // Whether every page prints the file's name, the date and its number in its bottom margin;
    // the main window prints with this choice too.
    bool PrintFooter = false;

    int CurrentPage() const { return currentPage_; }
    const report::SheetLayout& Layout() const { return layout_; }
    // The page as drawn for the printer, if the window is open.
    const std::optional<platform::Picture>& PageMetafile() const { return pageMetafile_; }

    // Opened from the main window's large view, the preview fills the screen and shows the
    // whole page; otherwise it lies over the main window at the zoom last chosen.
    void SetFillScreen(bool fill);
    // Lays the sheet out for the printer's current page and shows page 1.
    void FormActivate();
    void SetUpPages();
    void RenderPage();
    void ShowPage();
    void ShowPreviewHint(const QString& hint);

    void Print1Click();
    void M1Click();
    void SetPlacement(int placement); // L1Click, C1Click, R1Click
    void Footer1Click();
    void Copy1Click();
    void Show1Click();
    void B1Click();
    void N2Click();
    void SetZoom(double zoom); // N1001Click, N751Click, N501Click, and 150 % and 200 %
    // The whole page in the window, whatever its size.
    void WholePageClick();
    void Contents1Click();
    void About1Click();

    QMenuBar* MainMenu1;
    QMenu *File1, *Edit1, *M1, *Show1, *S1, *Help1;
    QAction *Print1, *Footer1, *Exit1, *L1, *C1, *R1, *Copy1, *B1, *N2, *N1001, *N751, *N501,
        *Contents1, *About1;
    QAction *N1501, *N2001, *WholePage1;
    QStatusBar* StatusBar1;
    QScrollArea* ScrollBox1;
    QLabel* PreviewImage = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

  private:
    void BuildMenu();
    void FormClose();
    double PixelsPerInch() const;
    QSize ShownPageSize(double zoom) const;
    double ShownZoom() const; // the chosen zoom, or the one at which the whole page fits

    const platform::Services& services_;
    PreviewHost host_;
    platform::qt::WindowHints* hints_;
    QLabel* statusPanel_;
    report::SheetLayout layout_;
    int currentPage_ = 1;
    bool wholePage_ = false;
    bool fillScreen_ = false;
    std::optional<platform::Picture> pageMetafile_;
};

} // namespace zarnek::ui
