#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class Announcer;
class QDialog;

// Speaks a modal box while it is shown: its text when it appears (a
// protected request, cutting off what was being said), and each button
// when it takes the focus, its caption followed by " button", through the
// announcer it is given; a box without one stays silent. When the box
// closes, its text ends with it.
class BoxSpeaker : public QObject {
    Q_OBJECT
public:
    // Lives as a child of box.
    static void attach(QDialog* box, Announcer* announcer, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BoxSpeaker(QDialog* box, Announcer* announcer, const QString& text);
    void say(const QString& text, bool protect);
    void watchButtons();

    QPointer<QDialog> m_box;
    Announcer* m_announcer;
    QString m_text;
};
