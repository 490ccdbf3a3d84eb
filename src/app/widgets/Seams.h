// The seams between the windows and the desktop: message boxes, modal dialogs, opening files.
#pragma once

#include <QString>

#include <functional>

class QDialog;

namespace vembra::app {

/// Shows an error text in a modal message box with an OK button.
void showError(const QString& text);

/// Shows a plain text in a modal message box with an OK button.
void showMessage(const QString& text);

/// Shows a dialog modally and returns its result (QDialog::Accepted or Rejected).
int execModal(QDialog& dialog);

/// Asks the desktop to open a file with its default application.
void openWithDefaultApplication(const QString& path);

/// Replacements the tests install so that nothing blocks or starts another program.
/// An empty function restores the real behaviour.
struct SeamHandlers {
    std::function<void(const QString&)> message; ///< receives every error and message text
    std::function<int(QDialog&)> dialog;         ///< answers a dialog that is already shown
    std::function<void(const QString&)> open;    ///< receives the path to open
};

/// Installs handlers and returns the ones they replace.
SeamHandlers installSeamHandlers(SeamHandlers handlers);

} // namespace vembra::app
