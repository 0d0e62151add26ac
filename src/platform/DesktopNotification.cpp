/*
 * Builds one Notify call from the two texts and posts it on the session bus; with no bus
 * connection the notice is dropped silently.
 */
#include "platform/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace DesktopNotification {

void send(const QString& summary, const QString& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // application, replaces id, icon, summary, body, actions, hints, timeout (-1: the server's)
    notify << QStringLiteral("Orlavo 2000") << 0u << QString() << summary << body << QStringList()
           << QVariantMap() << -1;
    // NoBlock returns without the service's reply, so a refused notice goes unnoticed here and the
    // caller's thread is not held up.
    bus.call(notify, QDBus::NoBlock);
}

} // namespace DesktopNotification
