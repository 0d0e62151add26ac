#pragma once
#include <QMessageBox>
#include <QString>

class QWidget;

// Every modal message box the program shows goes through here, so that each
// one is also spoken (the box's text, then its button when it takes the focus).
namespace MessageBox {
// Shows a modal box with the given icon and one OK button.
void show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
          const QString& title = QStringLiteral("Orlavo 2000"));
// The common case: the stop (critical) icon.
inline void stop(QWidget* parent, const QString& text) { show(parent, QMessageBox::Critical, text); }
// A question with OK and Cancel; true for OK.
bool confirm(QWidget* parent, const QString& text,
             const QString& title = QStringLiteral("Message Box"));
// Asks for a line of text, starting from *value; true for OK, with *value set.
bool prompt(QWidget* parent, const QString& text, QString* value,
            const QString& title = QStringLiteral("Message Box"));
}
