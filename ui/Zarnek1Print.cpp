// The main window's print commands: the preview, the printer set-up and the print run.

#include "PrintPreview1.h"
#include "Zarnek1.h"
#include "Zarnek1Parts.h"
#include "ZarnekVer.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

QString PdfFileFor(const std::string& dataFile) {
    const QFileInfo file(Q(dataFile));
    if (dataFile.empty() || file.completeBaseName().isEmpty())
        return QDir::home().filePath(u"Zarnek.pdf"_s);
    return file.dir().filePath(file.completeBaseName() + u".pdf"_s);
}

void TForm1::AttachPreview(TPrintPreview* preview) {
    preview_ = preview;
    printer_.SetDialogParent(this);
    preview->Attach({this, [this] { return Sheet(); }, &printer_, [this] { return PrintReport(); },
                     [this] { aboutBox_->exec(); }});
}

// The sheet prints the evaluation the panel shows.
report::SheetSource TForm1::Sheet() {
    const bool further = document_.PrintFurtherValues();
    // The sheet takes the current table's values at once rather than wait for the thread: the
    // region for the notes under the composite values, the torsion for the further values.
    const auto& computed = evaluation_.sectionValues;
    if (!computed || (further && !computed->torsion))
        ShowSectionValues(section::ComputeSectionValues(Table(), {.torsion = further}));
    return {Table(),
            evaluation_.panel,
            pictures_.figure,
            pictures_.xRulerPrint,
            pictures_.yRulerPrint,
            further ? &evaluation_.further : nullptr,
            evaluation_.compositeNotes,
            preview_ && preview_->PrintFooter
                ? std::optional(report::FooterFor(document_.FileName(), std::time(nullptr)))
                : std::nullopt};
}

// The page picture of a run is made by the run itself, from the preview or not.
std::optional<report::SheetLayout> TForm1::PrintReport() {
    printer_.OfferPdfFile(PdfFileFor(document_.FileName()));
    return ui::PrintReport(services_, printer_, Sheet(), preview_->SheetPlacement, logicalDpiX(),
                           [this](const QString& text) { SetStatusText(text); });
}

void TForm1::Print1Click() {
    PrintReport();
}

void TForm1::PrintSetup1Click() {
    SetStatusText(u"ﾌﾟﾘﾝﾀ設定"_s);
    printer_.SetUp();
}

void TForm1::PrintPreview1Click() {
    SetStatusText(u"印刷ﾌﾟﾚﾋﾞｭｰ表示中"_s);
    preview_->SetFillScreen(largeView_);
    preview_->exec();
}

} // namespace zarnek::ui
