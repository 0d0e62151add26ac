#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QWidget;

// Says what a control of the pane says as it takes the focus, and tells
// whether a key released in a field reads at its caret.
//
// A focus handed back by a closing menu may pass through a control on its
// way to the menu bar, or to a dialog the chosen item opens: such an
// arrival is spoken once the menus have settled, and only if the control
// still holds the focus. A released key reads only if it went down in the
// same field since the field took the focus (the key that brought the
// focus was answered by the arrival), and never when it is a modifier.
class FocusAnnouncer : public QObject {
    Q_OBJECT
public:
    // queued: after whatever is being said, cutting nothing off.
    using Speak = std::function<void(const QString& text, bool queued)>;
    explicit FocusAnnouncer(Speak speak, QObject* parent = nullptr);

    void announce(QWidget* control, Qt::FocusReason reason, std::function<QString()> phrase);
    // While set, arrivals are spoken queued (the page reading's focus move
    // waits for the title).
    void setArrivalsQueued(bool queued) { m_arrivalsQueued = queued; }

    void keyPressed(QWidget* field, int keyCode);
    enum class Release {
        Read,    // read at the caret as usual
        Follow,  // take the field's state silently: its arrival said it
        Ignore,  // a modifier: nothing at all
    };
    Release keyReleased(QWidget* field, int keyCode);

private:
    Speak m_speak;
    bool m_arrivalsQueued = false;
    quint64 m_arrivals = 0;  // a later arrival supersedes one still waiting
    QPointer<QWidget> m_keysField;
    QSet<int> m_keysDown;
};
