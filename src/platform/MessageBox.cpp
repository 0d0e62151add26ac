#include "platform/MessageBox.h"

#include "platform/BoxSpeaker.h"

#include <QInputDialog>

void MessageBox::show(QWidget* parent, Announcer* announcer, QMessageBox::Icon icon,
                      const QString& text, const QString& title)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    BoxSpeaker::attach(&box, announcer, text);
    box.exec();
}

bool MessageBox::confirm(QWidget* parent, Announcer* announcer, const QString& text,
                         const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Ok);
    BoxSpeaker::attach(&box, announcer, text);
    return box.exec() == QMessageBox::Ok;
}

bool MessageBox::prompt(QWidget* parent, Announcer* announcer, const QString& text,
                        QString* value, const QString& title)
{
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(text);
    box.setInputMode(QInputDialog::TextInput);
    if (value)
        box.setTextValue(*value);
    BoxSpeaker::attach(&box, announcer, text);
    if (box.exec() != QDialog::Accepted)
        return false;
    if (value)
        *value = box.textValue();
    return true;
}

PageDialogs MessageBox::pageDialogs(Announcer* announcer)
{
    const QString title = QStringLiteral("Message Box");
    return {
        [announcer, title](QWidget* parent, const QString& text) {
            show(parent, announcer, QMessageBox::Information, text, title);
        },
        [announcer, title](QWidget* parent, const QString& text) {
            return confirm(parent, announcer, text, title);
        },
        [announcer, title](QWidget* parent, const QString& text, QString* value) {
            return prompt(parent, announcer, text, value, title);
        },
    };
}
