#pragma once
#include <QString>
#include <functional>

class QWidget;

// How the page's own dialogs (alert, confirm, prompt) are shown. The owner
// of the browser control hands them down; a page dialog without one is
// dropped: an alert shows nothing, a question is answered "no".
struct PageDialogs {
    std::function<void(QWidget* parent, const QString& text)> alert;
    std::function<bool(QWidget* parent, const QString& text)> confirm;
    // Asks for a line of text starting from *value; true for OK, with *value set.
    std::function<bool(QWidget* parent, const QString& text, QString* value)> prompt;
    // Asks where to save a download, starting at suggestedPath; the path
    // chosen, or empty when the user cancelled.
    std::function<QString(QWidget* parent, const QString& suggestedPath)> saveFile;
};
