#pragma once
// The printer: its page, the print job, and the two dialogs that choose what and where to
// print. The Qt layer provides it on the system's printers or a PDF file; tests provide a
// recording one.

#include "picture.h"

#include <optional>
#include <string>

namespace zarnek::platform {

// The page numbers a user asked for in the print dialog.
struct PrintPages {
    int from = 1;
    int to = 100;
};

class Printer {
  public:
    virtual ~Printer() = default;

    // The printable area in printer pixels, and the pixels per inch across and down.
    virtual Size PageSize() const = 0;
    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;

    virtual void SetTitle(const std::string& title) = 0;
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Whether a document is open.
    virtual bool Printing() const = 0;
    // Draws the picture at the page's top-left corner at its own size: one picture pixel is one
    // printer pixel.
    virtual void Draw(const Picture& picture) = 0;

    // Asks for the page range, starting from `pages` with the smallest page 1 and no largest;
    // nothing when the user cancels.
    virtual std::optional<PrintPages> AskPages(PrintPages pages) = 0;
    // Lets the user choose the printer, the paper and its orientation.
    virtual void SetUp() = 0;
};

} // namespace zarnek::platform
