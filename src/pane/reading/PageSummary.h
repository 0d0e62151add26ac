#pragma once
#include <QObject>
#include <QString>
#include <functional>

class Announcer;
class BrowserControl;

// A page's first glance: "12 headings, 45 links, 2 forms, 3 landmarks",
// counted when the page's reading begins and said right after its title
// (unless switched off); where am I repeats it. A count of none is left
// out, and a page with none of them has no summary.
class PageSummary : public QObject {
    Q_OBJECT
public:
    struct Counts {
        int headings = 0;
        int links = 0;
        int forms = 0;
        int landmarks = 0;
    };
    static QString phrase(const Counts& counts);

    // Whether it is said after the title is read from the settings store.
    PageSummary(BrowserControl& browser, Announcer& announcer);

    bool isOn() const { return m_on; }
    // Switches saying it after the title on or off, and stores the choice.
    void setOn(bool on);
    // The summary of the page read last; empty until it is counted.
    QString text() const { return m_text; }

    // A page's reading has begun: its elements are counted.
    void readingBegun();
    // Its title has just been asked to be said: the summary follows it.
    void titleSaid();
    // Runs then once the summary due after the title has been said (at
    // once when none is due), or after a short wait at most.
    void afterSummary(std::function<void()> then);

signals:
    // The summary said after the title has begun to be said, or has ended
    // (heard whole, cut off, or the next page's reading began).
    void speaking(bool speaking);

private:
    void count(quint64 reading);
    void saySummary();

    BrowserControl& m_browser;
    Announcer& m_announcer;
    bool m_on = true;
    QString m_text;
    quint64 m_readings = 0;
    bool m_counted = false;   // this reading's counts are in
    bool m_due = false;       // the title has been said and its summary not yet
    bool m_speaking = false;  // the summary after the title is being said
    std::function<void()> m_then;   // what waits for the summary
};
