#pragma once
// A private X server (Xvfb) for a benchmark's child windows, and keys sent
// into it through the XTEST extension, as a real keyboard's keys come: the
// server queues them, the window's own connection reads them when its event
// loop turns.
#include <QProcess>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

class PrivateXServer {
public:
    // Starts Xvfb on a free display; display() is empty when it failed.
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", for DISPLAY.
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// A connection of its own to an X server that presses keys into one window.
// Used from one thread at a time.
class XtestKeyboard {
public:
    using Clock = std::chrono::steady_clock;

    explicit XtestKeyboard(const QString& display);
    ~XtestKeyboard();
    XtestKeyboard(const XtestKeyboard&) = delete;
    XtestKeyboard& operator=(const XtestKeyboard&) = delete;

    // False when the server could not be reached or has no XTEST.
    bool isOpen() const;
    // Whether the window is mapped and shown on the screen.
    bool isViewable(std::uint64_t window) const;
    // Gives the window the keyboard focus (there is no window manager to
    // do it); false when the server refused.
    bool focus(std::uint64_t window);
    // Presses and releases the left Shift key; returns when the press was
    // sent, taken before it left, after the server had both.
    Clock::time_point pressShift();

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};
