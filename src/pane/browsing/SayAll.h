#pragma once
#include <functional>
#include <QObject>

class Announcer;
class QKeyEvent;
class TextPane;

// Reads the text pane from the caret's line to the end, a line as the pane
// shows it at a time, the caret moving to each line as it is read. Any key
// (Control among them) stops it with the caret on the line being read.
class SayAll : public QObject {
    Q_OBJECT
public:
    SayAll(TextPane& text, Announcer& announcer, QObject* parent = nullptr);
    ~SayAll() override;

    // The page's language at a position of the text pane; each line is
    // said in the language where it starts.
    void setLanguageAt(std::function<QString(int)> languageAt) { m_languageAt = std::move(languageAt); }

    // What a line is said as, from its first position and its text (the
    // line with its elements' roles); the text alone when not given.
    void setLineWords(std::function<QString(int, const QString&)> lineWords)
    {
        m_lineWords = std::move(lineWords);
    }

    void start();
    // Stops the reading where it is; the caret stays on the line being read.
    void stop();
    bool isReading() const { return m_reading; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The caret moved to the line now read (the caret reading takes it).
    void caretMoved();
    // The last line has been read.
    void finished();

private:
    void readFrom(int position);
    void next();

    TextPane& m_text;
    Announcer& m_announcer;
    bool m_reading = false;
    int m_lineStart = 0;
    int m_lineLength = 0;
    std::function<QString(int)> m_languageAt;
    std::function<QString(int, const QString&)> m_lineWords;
    unsigned m_round = 0;   // a reading's number: a late end of an older one is ignored
};
