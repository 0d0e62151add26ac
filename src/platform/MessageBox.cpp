#include "platform/MessageBox.h"

void MessageBox::show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                      const QString& title)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}
