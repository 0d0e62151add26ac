#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class Announcer;
class QDialog;
class QWidget;

// Speaks a modal box while it is shown: its text when it appears (a
// protected request, cutting off what was being said), and each button
// when it takes the focus, its caption followed by " button". The speech
// goes to the window of the box's parent when that window speaks
// (Announcer); a box without a parent stays silent.
class BoxSpeaker : public QObject {
    Q_OBJECT
public:
    // Lives as a child of box.
    static void attach(QDialog* box, QWidget* parent, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BoxSpeaker(QDialog* box, QWidget* speakingWindow, const QString& text);
    void say(const QString& text, bool protect);
    void watchButtons();

    QPointer<QDialog> m_box;
    QPointer<QWidget> m_speakingWindow;
    QString m_text;
};
