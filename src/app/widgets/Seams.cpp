// Message boxes, modal dialogs and the desktop's default application, each replaceable in tests.
#include "app/widgets/Seams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QUrl>

namespace vembra::app {

namespace {

SeamHandlers& handlers()
{
    static SeamHandlers installed;
    return installed;
}

void showBox(QMessageBox::Icon icon, const QString& text)
{
    if (handlers().message) {
        handlers().message(text);
        return;
    }
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

void showError(const QString& text)
{
    showBox(QMessageBox::Critical, text);
}

void showMessage(const QString& text)
{
    showBox(QMessageBox::Information, text);
}

int execModal(QDialog& dialog)
{
    if (!handlers().dialog)
        return dialog.exec();
    // Shown as exec() would show it, so that show events run before the answer.
    dialog.setModal(true);
    dialog.show();
    const int answer = handlers().dialog(dialog);
    dialog.hide();
    return answer;
}

void openWithDefaultApplication(const QString& path)
{
    if (handlers().open) {
        handlers().open(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

SeamHandlers installSeamHandlers(SeamHandlers replacement)
{
    SeamHandlers previous = std::move(handlers());
    handlers() = std::move(replacement);
    return previous;
}

} // namespace vembra::app
