/*
 * Runs an Xvfb process for as long as its owner lives, and sends keys to a display over a separate
 * Xlib connection. isOpen() has to be true before the other keyboard calls, which use the Display
 * pointer without testing it. A window is given the focus before keys are pressed, since XTEST
 * keys go to whichever window has it.
 */
#include "PrivateXServer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

PrivateXServer::PrivateXServer()
{
    // -displayfd 1: the server picks a free display and writes its number
    // on its standard output once it accepts connections.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(10000))
        return;
    QByteArray number;
    // The number may come in pieces, so only the newline ends it: "99\n" becomes ":99". If the
    // wait fails with nothing read, toInt() fails and the display stays empty.
    while (!number.contains('\n') && m_server.waitForReadyRead(10000))
        number += m_server.readAllStandardOutput();
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (ok)
        m_display = QStringLiteral(":%1").arg(n);
}

PrivateXServer::~PrivateXServer()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

struct XtestKeyboard::Connection {
    Display* display = nullptr;
    KeyCode shift = 0;
};

XtestKeyboard::XtestKeyboard(const QString& display) : m_connection(std::make_unique<Connection>())
{
    Display* d = XOpenDisplay(display.toLocal8Bit().constData());
    if (!d)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        XCloseDisplay(d);
        return;
    }
    m_connection->display = d;
    // A keycode of 0 means no key gives this symbol; isOpen() is then false, though the destructor
    // still closes the connection.
    m_connection->shift = XKeysymToKeycode(d, XK_Shift_L);
}

XtestKeyboard::~XtestKeyboard()
{
    if (m_connection->display)
        XCloseDisplay(m_connection->display);
}

bool XtestKeyboard::isOpen() const
{
    return m_connection->display && m_connection->shift != 0;
}

bool XtestKeyboard::isViewable(std::uint64_t window) const
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_connection->display, Window(window), &attributes))
        return false;
    return attributes.map_state == IsViewable;
}

namespace {
// An Xlib error handler gets no caller data, so the code passes through this global.
int refusal = 0;
int noteRefusal(Display*, XErrorEvent* event)
{
    refusal = event->error_code;
    return 0;
}
} // namespace

bool XtestKeyboard::focus(std::uint64_t window)
{
    Display* d = m_connection->display;
    refusal = 0;
    XErrorHandler previous = XSetErrorHandler(noteRefusal);
    XSetInputFocus(d, Window(window), RevertToPointerRoot, CurrentTime);
    // The focus request is only queued until here; the round trip brings any error in while
    // noteRefusal is still installed. Xlib's default handler would end the process.
    XSync(d, False);
    XSetErrorHandler(previous);
    return refusal == 0;
}

XtestKeyboard::Clock::time_point XtestKeyboard::pressShift()
{
    Display* d = m_connection->display;
    const Clock::time_point at = Clock::now();
    XTestFakeKeyEvent(d, m_connection->shift, True, CurrentTime);
    XTestFakeKeyEvent(d, m_connection->shift, False, CurrentTime);
    XSync(d, False);
    return at;
}
