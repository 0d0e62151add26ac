/*
 * Puts one question to the session bus and takes whichever comes first: the reply, a missing
 * connection or the timer. All three end in settle, which keeps the first answer and emits known
 * once.
 */
#include "platform/ScreenReaderStatus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

ScreenReaderStatus::ScreenReaderStatus(std::chrono::milliseconds deadline, QObject* parent)
    : QObject(parent), m_deadline(deadline)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { settle(false); });
}

void ScreenReaderStatus::ask()
{
    if (m_asked)
        return;
    m_asked = true;
    m_timer.start(m_deadline);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Queued so that known is not emitted from inside ask; a caller may still connect after
        // calling it.
        QMetaObject::invokeMethod(this, [this] { settle(false); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
    // The bus is never asked to start the launcher for this: a desktop
    // without one has no screen reader running.
    get.setAutoStartService(false);
    // As a child of this object the watcher goes with it, so no reply reaches a destroyed
    // receiver.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(get, int(m_deadline.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        settle(!reply.isError() && reply.value().variant().toBool());
    });
}

void ScreenReaderStatus::settle(bool enabled)
{
    // The reply and the timer can both arrive; the later one is dropped here.
    if (m_answer)
        return;
    m_timer.stop();
    m_answer = enabled;
    emit known(enabled);
}
