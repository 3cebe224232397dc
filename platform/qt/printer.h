#pragma once
// The printer on QPrinter: the system's printer or, when none is installed, a PDF file.

#include "platform/printer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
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
    // The PDF file the print dialog offers when there is no printer to print on.
    void OfferPdfFile(const QString& path);
    QString PdfFile() const { return printer_.outputFileName(); }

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

// A PDF document of the whole paper kept in memory, so that the caller decides where and how its
// bytes are written. It asks nothing: every page is printed, the paper is the one given.
class PdfDocument : public Printer {
  public:
    PdfDocument(const QPageSize& paper, QPageLayout::Orientation orientation);
    ~PdfDocument() override;

    // The document's bytes once EndDoc has finished it.
    const QByteArray& Bytes() const { return bytes_; }

    Size PageSize() const override;
    int PixelsPerInchX() const override;
    int PixelsPerInchY() const override;
    void SetTitle(const std::string& title) override;
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    bool Printing() const override;
    void Draw(const Picture& picture) override;
    std::optional<PrintPages> AskPages(PrintPages pages) override { return pages; }
    void SetUp() override {}

  private:
    QByteArray bytes_;
    QBuffer buffer_{&bytes_};
    QPdfWriter writer_{&buffer_};
    std::unique_ptr<QPainter> painter_;
};

} // namespace zarnek::platform::qt
