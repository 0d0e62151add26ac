#pragma once
#include "platform/web/PageDialogs.h"

#include <QMessageBox>
#include <QString>

class Announcer;
class QWidget;

// Every modal message box the program shows goes through here, so that each
// one is also spoken through the announcer it is given (the box's text, then
// its button when it takes the focus); with none it stays silent. The calls
// return when the box is answered, or at once (as cancelled) when the window
// it belongs to closes meanwhile.
namespace MessageBox {
// Shows a modal box with the given icon and one OK button.
void show(QWidget* parent, Announcer* announcer, QMessageBox::Icon icon, const QString& text,
          const QString& title = QStringLiteral("Orlavo 2000"));
// The common case: the stop (critical) icon.
inline void stop(QWidget* parent, Announcer* announcer, const QString& text)
{
    show(parent, announcer, QMessageBox::Critical, text);
}
// A question with OK and Cancel; true for OK.
bool confirm(QWidget* parent, Announcer* announcer, const QString& text,
             const QString& title = QStringLiteral("Message Box"));
// Asks for a line of text, starting from *value; true for OK, with *value set.
bool prompt(QWidget* parent, Announcer* announcer, const QString& text, QString* value,
            const QString& title = QStringLiteral("Message Box"));
// Asks where to save a file in a file dialog that says what it asks
// ("Save download as: doc.pdf"); the path chosen, empty when cancelled.
QString saveFile(QWidget* parent, Announcer* announcer, const QString& suggestedPath);
// A page's alerts and questions as spoken boxes titled "Message Box", and
// the save question of its downloads.
PageDialogs pageDialogs(Announcer* announcer);
}
