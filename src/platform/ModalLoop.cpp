#include "platform/ModalLoop.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Watches the dialog's window while the loop runs: the window's hiding or
// deletion ends the loop, and a deletion asked for meanwhile is held back
// and asked for again once the loop has returned.
class WindowHold : public QObject {
public:
    WindowHold(QWidget* window, QDialog* dialog) : m_window(window), m_dialog(dialog)
    {
        if (m_window)
            m_window->installEventFilter(this);
    }

    ~WindowHold() override
    {
        if (!m_window)
            return;
        m_window->removeEventFilter(this);
        // Asked for again from the event loop: a deferred deletion posted
        // here and passed over by pending messages the caller lets run
        // next (too deep for it) would be put back without waking the loop.
        if (m_deletionHeld)
            QMetaObject::invokeMethod(m_window, &QObject::deleteLater, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Hide:
            // A minimised window is hidden by the window system; only a
            // closing (or hidden) window ends the dialog.
            if (!event->spontaneous())
                endDialog();
            return false;
        case QEvent::DeferredDelete:
            endDialog();
            m_deletionHeld = true;
            return true;
        default:
            return false;
        }
    }

private:
    void endDialog()
    {
        if (m_dialog && m_dialog->isVisible())
            m_dialog->reject();
    }

    QPointer<QWidget> m_window;
    QPointer<QDialog> m_dialog;
    bool m_deletionHeld = false;
};

} // namespace

int ModalLoop::exec(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    QPointer<QDialog> guard(dialog);
    QWidget* parent = dialog->parentWidget();
    WindowHold hold(parent ? parent->window() : nullptr, dialog);
    const int result = dialog->exec();
    return guard ? result : int(QDialog::Rejected);
}
