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

// A PDF has no edge a printer cannot reach: the sheet takes the whole page, as zarnek-cli's does.
void PrintToPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(kPdfPixelsPerInch);
    printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
}

Size PaintRectSize(const QPagedPaintDevice& device, int resolution) {
    const QRect page = device.pageLayout().paintRectPixels(resolution);
    return {page.width(), page.height()};
}

std::unique_ptr<QPainter> BeginPainting(QPaintDevice& device) {
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&device))
        throw std::runtime_error("the print job cannot be opened");
    // JPEG would blur the hatching of the figure's image into grey.
    painter->setRenderHint(QPainter::LosslessImageRendering);
    return painter;
}

void EndPainting(std::unique_ptr<QPainter>& painter) {
    if (!painter)
        return;
    const bool ended = painter->end();
    painter.reset();
    if (!ended)
        throw std::runtime_error("the print job cannot be finished");
}

bool IsPainting(const std::unique_ptr<QPainter>& painter) {
    return painter && painter->isActive();
}

void DrawPicture(const std::unique_ptr<QPainter>& painter, const Picture& picture) {
    if (!IsPainting(painter))
        throw std::runtime_error("no print job is open");
    const Size size = picture.PixelSize();
    ReplayIntoPainter(picture, *painter, QRect(0, 0, size.width, size.height));
}

} // namespace

QtPrinter::QtPrinter() {
    if (!HasPrinters())
        PrintToPdf(printer_, QDir::home().filePath(QStringLiteral("Zarnek.pdf")));
}

void QtPrinter::OfferPdfFile(const QString& path) {
    if (!HasPrinters())
        printer_.setOutputFileName(path);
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
    return PaintRectSize(printer_, printer_.resolution());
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
    painter_ = BeginPainting(printer_);
}

void QtPrinter::NewPage() {
    if (!Printing() || !printer_.newPage())
        throw std::runtime_error("a new page cannot be started");
}

void QtPrinter::EndDoc() {
    EndPainting(painter_);
}

bool QtPrinter::Printing() const {
    return IsPainting(painter_);
}

void QtPrinter::Draw(const Picture& picture) {
    DrawPicture(painter_, picture);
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

PdfDocument::PdfDocument(const QPageSize& paper, QPageLayout::Orientation orientation) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setResolution(kPdfPixelsPerInch);
    writer_.setPageLayout(QPageLayout(paper, orientation, QMarginsF()));
}

PdfDocument::~PdfDocument() {
    if (Printing())
        painter_->end();
}

Size PdfDocument::PageSize() const {
    return PaintRectSize(writer_, writer_.resolution());
}

int PdfDocument::PixelsPerInchX() const {
    return writer_.logicalDpiX();
}

int PdfDocument::PixelsPerInchY() const {
    return writer_.logicalDpiY();
}

void PdfDocument::SetTitle(const std::string& title) {
    writer_.setTitle(QString::fromStdString(title));
    writer_.setCreator(QString::fromStdString(title));
}

void PdfDocument::BeginDoc() {
    painter_ = BeginPainting(writer_);
}

void PdfDocument::NewPage() {
    if (!Printing() || !writer_.newPage())
        throw std::runtime_error("a new page cannot be started");
}

void PdfDocument::EndDoc() {
    EndPainting(painter_);
    // The writer says nothing of bytes it could not put into the buffer.
    if (!bytes_.endsWith("%%EOF\n"))
        throw std::runtime_error("the PDF document is incomplete");
}

bool PdfDocument::Printing() const {
    return IsPainting(painter_);
}

void PdfDocument::Draw(const Picture& picture) {
    DrawPicture(painter_, picture);
}

} // namespace zarnek::platform::qt
