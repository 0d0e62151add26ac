/*
 * Each function builds its box on the heap, attaches the speaker, then blocks in ModalLoop::exec
 * until the box is answered or its window goes away. The speaker has to be attached before the
 * loop, since exec returns only when the box is done. OpenBox holds the box through a guarded
 * pointer, so code that reads a result from the box tests that pointer again after the loop.
 * pageDialogs hands out the same functions as callbacks.
 */
#include "platform/MessageBox.h"

#include "platform/BoxSpeaker.h"
#include "platform/ModalLoop.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QPointer>

namespace {
// A box lives on the heap while it is open: its window may close and take
// it along; whatever is left is deleted when the box is done.
template <typename Box>
struct OpenBox {
    QPointer<Box> box;
    explicit OpenBox(Box* b) : box(b) {}
    // The pointer turns null when a closing parent has already deleted the box, and deleting null
    // does nothing, so the box is never freed twice.
    ~OpenBox() { delete box.data(); }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
};
} // namespace

void MessageBox::show(QWidget* parent, Announcer* announcer, QMessageBox::Icon icon,
                      const QString& text, const QString& title)
{
    OpenBox<QMessageBox> open(new QMessageBox(icon, title, text, QMessageBox::Ok, parent));
    BoxSpeaker::attach(open.box, announcer, text);
    ModalLoop::exec(open.box);
}

bool MessageBox::confirm(QWidget* parent, Announcer* announcer, const QString& text,
                         const QString& title)
{
    OpenBox<QMessageBox> open(
        new QMessageBox(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent));
    open.box->setDefaultButton(QMessageBox::Ok);
    BoxSpeaker::attach(open.box, announcer, text);
    // The result is a button value, not Accepted. A box ended by its window gives Rejected, which
    // is 0 and differs from Ok, so it reads as Cancel.
    return ModalLoop::exec(open.box) == QMessageBox::Ok;
}

bool MessageBox::prompt(QWidget* parent, Announcer* announcer, const QString& text,
                        QString* value, const QString& title)
{
    OpenBox<QInputDialog> open(new QInputDialog(parent));
    QInputDialog* box = open.box;
    box->setWindowTitle(title);
    box->setLabelText(text);
    box->setInputMode(QInputDialog::TextInput);
    if (value)
        box->setTextValue(*value);
    BoxSpeaker::attach(box, announcer, text);
    // On cancel, or when the box went with its window, *value keeps the text it came in with.
    if (ModalLoop::exec(box) != QDialog::Accepted || !open.box)
        return false;
    if (value)
        *value = open.box->textValue();
    return true;
}

QString MessageBox::saveFile(QWidget* parent, Announcer* announcer, const QString& suggestedPath)
{
    const QString name = QFileInfo(suggestedPath).fileName();
    OpenBox<QFileDialog> open(new QFileDialog(parent, QCoreApplication::translate("MessageBox", "Save download as")));
    QFileDialog* dialog = open.box;
    // Qt's own dialog is built of widgets in this process; a native one would be drawn by the
    // platform, out of reach of Qt's focus events.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(suggestedPath);
    BoxSpeaker::attach(dialog, announcer, QCoreApplication::translate("MessageBox", "Save download as: %1").arg(name));
    if (ModalLoop::exec(dialog) != QDialog::Accepted || !open.box)
        return {};
    const QStringList chosen = open.box->selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

PageDialogs MessageBox::pageDialogs(Announcer* announcer)
{
    const QString title = QCoreApplication::translate("MessageBox", "Message Box");
    // The callbacks match PageDialogs by position, so their order matters. They capture the
    // announcer as a bare pointer, which must outlive them.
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
        [announcer](QWidget* parent, const QString& suggestedPath) {
            return saveFile(parent, announcer, suggestedPath);
        },
    };
}
