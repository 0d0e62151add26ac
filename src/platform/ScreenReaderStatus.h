#pragma once
#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

// Whether a desktop screen reader runs: the accessibility bus's
// "ScreenReaderEnabled" (interface org.a11y.Status of org.a11y.Bus on the
// session bus), asked once, asynchronously. The answer comes through
// known() from the event loop, within the deadline: a bus that is absent,
// refuses or stays silent counts as no screen reader.
class ScreenReaderStatus : public QObject {
    Q_OBJECT
public:
    explicit ScreenReaderStatus(std::chrono::milliseconds deadline = std::chrono::milliseconds(500),
                                QObject* parent = nullptr);

    // Starts the question; a second call does nothing.
    void ask();
    bool isKnown() const { return m_answer.has_value(); }
    bool screenReaderEnabled() const { return m_answer.value_or(false); }

signals:
    void known(bool screenReaderEnabled);

private:
    void settle(bool enabled);

    std::chrono::milliseconds m_deadline;
    QTimer m_timer;
    bool m_asked = false;
    std::optional<bool> m_answer;
};
