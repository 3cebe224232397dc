#pragma once
// The printer on QPrinter: the system's printer or, when none is installed, a PDF file.

#include "platform/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <memory>

class QPainter;
class QWidget;

namespace zarnek::platform::qt {

class QtPrinter : public Printer {
  public:
    // The system's default printer; with none installed, printing goes to a PDF file.
    QtPrinter();
    // A PDF file of the whole paper, for output without a dialog.
    QtPrinter(const QString& pdfPath, const QPageSize& paper, QPageLayout::Orientation orientation);
    ~QtPrinter() override;

    // The window the dialogs belong to.
    void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }

    Size PageSize() const override;
    int PixelsPerInchX() const override;
    int PixelsPerInchY() const override;
    void SetTitle(const std::string& title) override;
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    bool Printing() const override;
    void Draw(const Picture& picture) override;
    std::optional<PrintPages> AskPages(PrintPages pages) override;
    void SetUp() override;

  private:
    QPrinter printer_{QPrinter::HighResolution};
    std::unique_ptr<QPainter> painter_;
    QWidget* dialogParent_ = nullptr;
};

} // namespace zarnek::platform::qt
