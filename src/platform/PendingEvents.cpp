#include "platform/PendingEvents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>

namespace {

// While it lives, every deferred deletion the application delivers is
// caught; each is asked for again when it goes.
class DeletionHold : public QObject {
public:
    DeletionHold() { QCoreApplication::instance()->installEventFilter(this); }

    ~DeletionHold() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        // Asked for again from the event loop rather than at once: a deferred
        // deletion posted here and passed over by a further run of pending
        // messages in the same handler (too deep for it) would be put back
        // without waking the loop, and could wait for ever.
        for (const QPointer<QObject>& object : std::as_const(m_held)) {
            if (object)
                QMetaObject::invokeMethod(object, &QObject::deleteLater, Qt::QueuedConnection);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        if (!m_held.contains(watched))
            m_held.append(watched);
        return true;
    }

private:
    QList<QPointer<QObject>> m_held;
};

} // namespace

void PendingEvents::run()
{
    if (!QCoreApplication::instance())
        return;
    DeletionHold hold;
    QCoreApplication::processEvents();
}
