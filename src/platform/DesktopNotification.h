#pragma once
#include <QString>

// A notice shown by the desktop's notification service (the
// org.freedesktop.Notifications interface on the session bus), which a
// screen reader speaks. Sent without waiting for an answer; a desktop
// without the service shows nothing.
namespace DesktopNotification {
void send(const QString& summary, const QString& body);
}
