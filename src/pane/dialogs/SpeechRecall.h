#pragma once
#include <QObject>
#include <QString>
#include <functional>

class Announcer;
class QWidget;
class TextPane;

// Tells the user where they are and what was said: Ctrl+Shift+W says the
// page's title, its address, the caret's line of the text pane's lines
// ("line 12 of 340"), what is under way (downloads) and the page's summary; Ctrl+Shift+L says the last utterance again;
// Ctrl+Shift+H opens the last 100 utterances in a list to walk and copy.
// The pane binds the keys, anywhere in it.
class SpeechRecall : public QObject {
    Q_OBJECT
public:
    struct Page {
        std::function<QString()> title;
        std::function<QString()> address;
        // What is under way beside the page (downloads), empty for nothing.
        std::function<QString()> underWay;
        // The page's summary ("12 headings, 45 links"); empty when it has none.
        std::function<QString()> summary;
    };
    SpeechRecall(TextPane& text, Announcer& announcer, Page page, QObject* parent = nullptr);

    // What "where am I" says.
    QString whereAmI() const;
    void sayWhereAmI();
    void repeatLast();
    // Opens the list of recent utterances over a window, the newest
    // selected; returns when it closes.
    void showHistory(QWidget* over);

private:
    TextPane& m_text;
    Announcer& m_announcer;
    Page m_page;
};
