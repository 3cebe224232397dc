// The main window's print commands: the preview, the printer set-up and the print run.

#include "PrintPreview1.h"
#include "SectionValuesJob.h"
#include "Zarnek1.h"
#include "Zarnek1Parts.h"
#include "ZarnekVer.h"
#include "platform/qt/fonts.h"

#include <QLabel>
#include <QScreen>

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

// The sheet prints the values the panel shows, with the region for the notes under the
// composite values and the torsion for the further values, waited for when they are on their
// way; its figure is drawn for the figure area's specified size, once for what it shows: the
// preview asks again for every page it draws.
report::SheetSource TForm1::Sheet() {
    CommitTypedCell();
    const bool further = document_.PrintFurtherValues();
    const auto& computed = document_.Values().sectionValues;
    if (!computed || (further && !computed->torsion)) {
        RequestSectionValues(further);
        sectionValuesJob_->Wait();
    }
    const bool axes = document_.ShowPrincipalAxes();
    const QSize screen = this->screen()->geometry().size();
    const auto& values = document_.Values().sectionValues;
    const SheetKey key{document_.Revision(),      axes,          further, values.has_value(),
                       values && values->torsion, logicalDpiX(), screen};
    if (!sheet_ || key != sheetKey_) {
        const figure::RegionMarks marks = RegionMarksOf(document_.Values());
        sheet_.reset();
        sheet_ = std::make_unique<report::SheetInput>(
            document_.Table(), document_.Values(),
            report::SheetChoices{.scaleDenominator = document_.Scale(),
                                 .further = further,
                                 .principalAxes =
                                     axes ? document_.Values().extended.theta : std::nullopt,
                                 .marks = axes ? &marks : nullptr,
                                 .footer = std::nullopt,
                                 .pixelsPerInch = static_cast<double>(logicalDpiX()),
                                 .screen = {screen.width(), screen.height()}},
            platform::qt::QtFontMetrics{});
        sheetKey_ = key;
    }
    report::SheetSource source = sheet_->Source();
    if (preview_ && preview_->PrintFooter)
        source.footer = report::FooterFor(document_.FileName(), std::time(nullptr));
    return source;
}

// The page picture of a run is made by the run itself, from the preview or not.
std::optional<report::SheetLayout> TForm1::PrintReport() {
    printer_.OfferPdfFile(PdfFileFor(document_.FileName()));
    return ui::PrintReport(services_, printer_, Sheet(), preview_->SheetPlacement, logicalDpiX(),
                           [this](const QString& text) { StatusPanel->setText(text); });
}

void TForm1::Print1Click() {
    PrintReport();
}

void TForm1::PrintSetup1Click() {
    StatusPanel->setText(u"ﾌﾟﾘﾝﾀ設定"_s);
    printer_.SetUp();
}

void TForm1::PrintPreview1Click() {
    StatusPanel->setText(u"印刷ﾌﾟﾚﾋﾞｭｰ表示中"_s);
    preview_->SetFillScreen(largeView_);
    preview_->exec();
}

} // namespace zarnek::ui
