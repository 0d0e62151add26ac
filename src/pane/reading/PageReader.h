#pragma once
#include "pane/PaneOptions.h"
#include "platform/web/DocumentSnapshot.h"
#include "platform/web/PageReading.h"
#include "textpane/PreparedText.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class Announcer;
class BrowserControl;
class FormFields;
class LinksList;
class PaneOptions;
class QTimer;
class QWidget;
class TextPane;

// The page-read timer's work: while the browser is busy each tick animates
// the Stop button and now and then says "Working..."; on the first idle tick
// the timer stops and the page is read once, in a fixed order the user
// hears. The reading runs on one document snapshot.
class PageReader : public QObject {
    Q_OBJECT
public:
    // What the reading works on; all of it belongs to the pane.
    struct Parts {
        QTimer& timer;
        BrowserControl& browser;
        TextPane& textPane;
        FormFields& formFields;
        LinksList& linksList;
        const PaneOptions& options;
        Announcer& announcer;
    };
    explicit PageReader(const Parts& parts);

    // What the reading waits for before it moves the focus (the control is
    // named after what follows the title): the gate calls its argument
    // when the focus may move, at once or later.
    using FocusGate = std::function<void(std::function<void()> move)>;
    void setFocusGate(FocusGate gate) { m_focusGate = std::move(gate); }

    // One tick of the page-read timer.
    void tick();
    int busyTickCounter() const { return m_busyTicks; }

signals:
    // The first tick: the home page is due.
    void homePageDue();
    // The Stop button's picture: 3 idle, 8 busy.
    void stopPictureChanged(int picture);
    // The browser is idle at this address.
    void pageReached(const QString& address);
    void statusText(const QString& text);
    // The reading has reached its "Extracting Data ..." step: the side bar's
    // page tree is rebuilt from this snapshot now.
    void pageTreesDue(const DocumentSnapshot& doc);
    // The page's text is in the text pane: the focus moves now by the
    // auto-focus choice (the pane moves it, before pageRead).
    void autoFocusDue(AutoFocus choice);
    // The page's elements, placed in its body text, which begins at
    // bodyStart in the text pane.
    // complete is false while the map is still being read after the page.
    void elementsPlaced(const QVector<PageElement>& elements, int bodyStart, bool complete);
    // The page's title is being said (true) until its voice has ended it or
    // the next reading begins (false).
    void titleSpeaking(bool speaking);
    // The title has just been handed to the voice: what follows it on
    // arrival (the page's summary) is queued behind it now.
    void titleSaid();
    // A page reading has finished (after the auto-focus move).
    void pageRead();

private:
    void busySteps();
    // The reading takes the page's element map with it (the side bar lists
    // the page's headings and landmarks); otherwise the map follows.
    bool mapInReading() const;
    // Begins the page's reading; the one before it, if any, is cancelled.
    void startReading();
    // mapFollows: the element map is read once the page has been read.
    void readDocument(const DocumentSnapshot& doc, const PreparedText& prepared,
                      QPointer<PageReading> reading, bool mapFollows);
    // The side bar shows a tree of the page, rebuilt by the reading.
    bool treeInReading() const;
    // The title has come, alone or with the snapshot: the reading's steps
    // are told and the title said, once per reading.
    void titleKnown(const PageReading::Title& page, const QPointer<PageReading>& reading);
    // The steps done behind the title: false when the reading was overtaken
    // (or the reader went) on the way.
    bool extractionSteps(const DocumentSnapshot& doc, const QPointer<PageReading>& reading);
    // The title said and the page's text put in the text pane, then the focus moved.
    void putPage(const DocumentSnapshot& doc, const PreparedText& prepared,
                 const QPointer<PageReading>& reading, bool mapFollows);
    void readMapAfterPage(PageReading& reading, const QString& bodyText, int bodyStart);
    // The title, said as soon as the reading has it.
    void sayTitle(const QString& title, const QPointer<PageReading>& reading);
    // The reader went, or a newer reading began, or the page's document went.
    static bool overtaken(const QPointer<PageReader>& self, const QPointer<PageReading>& reading);
    // The step after the page's text is in the text pane: the focus moves
    // by the auto-focus choice; then the reading has finished.
    void moveFocus();
    // False when the reader went while the line was taken.
    bool addStatusLine(const QString& line);

    Parts m_parts;
    bool m_homeStarted = false;
    int m_busyPicture = 0;
    int m_busyTicks = 0;
    QPointer<PageReading> m_reading;   // the newest, a child of this
    // What the newest reading's title step said: whether it was said, the
    // steps' lines (written into the text pane with the page's text), the
    // title, and whether the page was told too long or its links list's
    // heading said already.
    bool m_titled = false;
    QStringList m_heldLines;
    QString m_title;
    bool m_cutTold = false;
    bool m_headingSaid = false;
    FocusGate m_focusGate;
};
