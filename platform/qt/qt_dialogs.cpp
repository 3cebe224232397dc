#include "qt_dialogs.h"

#include "application.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace zarnek::platform::qt {

namespace {
QMessageBox::StandardButtons ButtonsOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// "description|pattern|..." becomes Qt's "description (pattern);;...", the names of a pattern
// separated by blanks.
QStringList QtFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') +
                       u')');
    if (parts.size() % 2 == 1 && !parts.back().isEmpty())
        filters.append(parts.back());
    return filters;
}

// The extension of a Qt filter's first name: "ZRK" for "断面諸元ﾃﾞｰﾀ (*.ZRK)".
QString FilterExtension(const QString& filter) {
    const QString names = filter.mid(filter.lastIndexOf(u'(') + 1).chopped(1);
    const QString first = names.section(u' ', 0, 0);
    return first.startsWith(QStringLiteral("*.")) ? first.mid(2) : QString();
}

Answer AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}
} // namespace

Answer QtDialogs::Ask(const Message& message) {
    QMessageBox box(IconOf(message.icon), QString::fromStdString(message.caption),
                    QString::fromStdString(message.text), ButtonsOf(message.buttons),
                    QApplication::activeWindow());
    // Messages quote texts from files, which must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    return AnswerOf(box.exec());
}

} // namespace zarnek::platform::qt

namespace zarnek::platform::qt {

std::optional<std::string> QtDialogs::ChooseFile(const FileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title));
    const bool save = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The commands check existence and ask about overwriting themselves.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(QtFilters(request.filter));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // A name typed without extension takes that of the format chosen.
    if (save)
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterExtension(filter)); });
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    SetHelpContext(&dialog, request.helpContext);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace zarnek::platform::qt
