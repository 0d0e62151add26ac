#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QObject>

class BrowserPane;

// The page-extraction timer's work: while the browser is busy each tick
// animates the Stop button and now and then says "Working..."; on the first
// idle tick the timer stops and the page is read once, in a fixed order the
// user hears. The reading runs on one document snapshot.
class PageReader : public QObject {
    Q_OBJECT
public:
    explicit PageReader(BrowserPane& pane);

    // One tick of pageReadTimer.
    void tick();
    int busyTickCounter() const { return m_busyTicks; }

private:
    void busySteps();
    void readDocument(const DocumentSnapshot& doc);
    void addStatusLine(const QString& line);

    BrowserPane& m_pane;
    bool m_homeStarted = false;
    int m_busyPicture = 0;
    int m_busyTicks = 0;
};
