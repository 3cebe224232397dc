#include "print_sheet.h"

namespace zarnek::report {

PageDevice DeviceOf(const platform::Printer& printer, double screenPixelsPerInch) {
    return {printer.PageSize(), printer.PixelsPerInchX(), printer.PixelsPerInchY(),
            screenPixelsPerInch};
}

PrintRun PrintSheet(platform::Printer& printer, const SheetSource& source, int placement,
                    platform::PrintPages pages, const platform::FontMetrics& metrics,
                    double screenPixelsPerInch) {
    PrintRun run;
    run.layout =
        SetUpPages(DeviceOf(printer, screenPixelsPerInch), source.table, source.figure, metrics,
                   SizeOf(source.extended), static_cast<int>(source.compositeNotes.size()));
    const PageRange range = PagesToPrint(pages.from, pages.to, run.layout.pageCount);
    printer.SetTitle(kPrintJobTitle);
    printer.BeginDoc();
    try {
        for (int page = range.first; page <= range.last; ++page) {
            if (page > range.first)
                printer.NewPage();
            printer.Draw(RenderPage(run.layout, source, page, placement, metrics));
        }
        printer.EndDoc();
    } catch (...) {
        if (printer.Printing())
            printer.EndDoc();
        run.failed = true;
    }
    return run;
}

} // namespace zarnek::report
