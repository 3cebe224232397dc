#include "printer.h"

#include "raster.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <climits>
#include <stdexcept>

namespace zarnek::platform::qt {
namespace {

// Hatching is rasterised at no more than this, so one resolution serves paper and PDF alike.
constexpr int kPdfPixelsPerInch = 600;

bool HasPrinters() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void PrintToPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(kPdfPixelsPerInch);
}

} // namespace

QtPrinter::QtPrinter() {
    if (!HasPrinters())
        PrintToPdf(printer_, QDir::home().filePath(QStringLiteral("Zarnek.pdf")));
}

QtPrinter::QtPrinter(const QString& pdfPath, const QPageSize& paper,
                     QPageLayout::Orientation orientation) {
    PrintToPdf(printer_, pdfPath);
    printer_.setPageLayout(QPageLayout(paper, orientation, QMarginsF()));
}

QtPrinter::~QtPrinter() {
    if (Printing())
        painter_->end();
}

Size QtPrinter::PageSize() const {
    const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
    return {page.width(), page.height()};
}

int QtPrinter::PixelsPerInchX() const {
    return printer_.logicalDpiX();
}

int QtPrinter::PixelsPerInchY() const {
    return printer_.logicalDpiY();
}

void QtPrinter::SetTitle(const std::string& title) {
    printer_.setDocName(QString::fromStdString(title));
    printer_.setCreator(QString::fromStdString(title));
}

void QtPrinter::BeginDoc() {
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&printer_))
        throw std::runtime_error("the print job cannot be opened");
    // JPEG would blur the hatching of the figure's image into grey.
    painter->setRenderHint(QPainter::LosslessImageRendering);
    painter_ = std::move(painter);
}

void QtPrinter::NewPage() {
    if (!Printing() || !printer_.newPage())
        throw std::runtime_error("a new page cannot be started");
}

void QtPrinter::EndDoc() {
    if (!painter_)
        return;
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended)
        throw std::runtime_error("the print job cannot be finished");
}

bool QtPrinter::Printing() const {
    return painter_ && painter_->isActive();
}

void QtPrinter::Draw(const Picture& picture) {
    if (!Printing())
        throw std::runtime_error("no print job is open");
    const Size size = picture.PixelSize();
    ReplayIntoPainter(picture, *painter_, QRect(0, 0, size.width, size.height));
}

std::optional<PrintPages> QtPrinter::AskPages(PrintPages pages) {
    QPrintDialog dialog(&printer_, dialogParent_);
    // Without a printer the dialog offers the PDF file in its place.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange;
    if (!HasPrinters())
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    dialog.setMinMax(1, INT_MAX);
    dialog.setFromTo(pages.from, pages.to);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // All pages leaves the range as it was offered.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange)
        return PrintPages{dialog.fromPage(), dialog.toPage()};
    return pages;
}

void QtPrinter::SetUp() {
    QPageSetupDialog dialog(&printer_, dialogParent_);
    dialog.exec();
}

} // namespace zarnek::platform::qt
