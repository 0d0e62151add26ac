#include "platform/MessageBox.h"

#include "platform/BoxSpeaker.h"

#include <QInputDialog>

void MessageBox::show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                      const QString& title)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    BoxSpeaker::attach(&box, parent, text);
    box.exec();
}

bool MessageBox::confirm(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Ok);
    BoxSpeaker::attach(&box, parent, text);
    return box.exec() == QMessageBox::Ok;
}

bool MessageBox::prompt(QWidget* parent, const QString& text, QString* value, const QString& title)
{
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(text);
    box.setInputMode(QInputDialog::TextInput);
    if (value)
        box.setTextValue(*value);
    BoxSpeaker::attach(&box, parent, text);
    if (box.exec() != QDialog::Accepted)
        return false;
    if (value)
        *value = box.textValue();
    return true;
}
