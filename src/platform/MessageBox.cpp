#include "platform/MessageBox.h"

#include "platform/BoxSpeaker.h"

void MessageBox::show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                      const QString& title)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    BoxSpeaker::attach(&box, parent, text);
    box.exec();
}
