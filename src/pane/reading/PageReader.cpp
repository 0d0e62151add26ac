#include "pane/reading/PageReader.h"

#include "forms/FormFields.h"
#include "pane/reading/LinksList.h"
#include "pane/PaneOptions.h"
#include "platform/Announcer.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/NavigationLog.h"
#include "platform/web/PageReading.h"
#include "textpane/TextPane.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

PageReader::PageReader(const Parts& parts) : m_parts(parts)
{
    connect(&m_parts.timer, &QTimer::timeout, this, &PageReader::tick);
    // A page reads itself at its load's end in the form the reading will
    // take: with the element map when the side bar lists it.
    connect(&m_parts.options, &PaneOptions::chosen, this, [this](PaneOptions::Group group) {
        if (group == PaneOptions::Group::SideBar)
            m_parts.browser.setElementMapAtLoad(mapInReading());
    });
    // The end of a load runs a tick at once, so the user does not wait for
    // the next poll in silence.
    connect(&m_parts.browser, &BrowserControl::loadEnded, this, [this] {
        if (m_parts.timer.isActive())
            QTimer::singleShot(0, this, [this] {
                if (m_parts.timer.isActive())
                    tick();
            });
    });
}

void PageReader::tick()
{
    if (!m_homeStarted) {
        m_homeStarted = true;
        emit homePageDue();
    }
    BrowserControl& browser = m_parts.browser;
    if (browser.isBusy()) {
        busySteps();
        return;
    }
    m_parts.timer.stop();
    qCDebug(navigationLog) << "reader: reads" << browser.locationUrl();
    emit titleSpeaking(false);
    emit stopPictureChanged(3);
    emit pageReached(browser.locationUrl());
    emit statusText(browser.locationUrl());
    QPointer<PageReader> self(this);
    m_parts.textPane.addText(QLatin1Char('\n') + tr("Done") + QLatin1Char('\n'), true);
    if (!self)
        return;
    m_parts.announcer.say(tr("Done"), false);
    emit statusText(browser.locationName());

    startReading();
}

void PageReader::startReading()
{
    // Only the newest reading goes on: an older one's late snapshot would
    // overwrite what the user hears now.
    if (m_reading) {
        m_reading->cancel();
        m_reading->deleteLater();
    }
    // The page's element map comes with the reading only when the side bar
    // lists it; otherwise it is read after the page, so the user does not
    // wait for it to hear the page.
    const bool mapInReading = this->mapInReading();
    PageReading* reading = m_parts.browser.readPage(mapInReading, this);
    m_reading = reading;
    m_titled = false;
    // The title is read alone first and said as soon as it comes, where a
    // big page's snapshot waits for its whole text; the snapshot brings it
    // when it comes first.
    connect(reading, &PageReading::titleRead, this, [this, reading](const PageReading::Title& title) {
        titleKnown(title, reading);
    });
    // The page's text comes first: its place in the text pane is made ready
    // on a worker thread while the rest of the page is still being read.
    auto prepared = std::make_shared<PreparedText>();
    connect(reading, &PageReading::textRead, this,
            [this, prepared](const QString& title, const QString& bodyText) {
                *prepared = m_parts.textPane.prepareText(title + QLatin1Char('\n') + bodyText);
            });
    connect(reading, &PageReading::snapshotRead, this,
            [this, prepared, reading, mapInReading](const DocumentSnapshot& doc) {
                readDocument(doc, *prepared, reading, !mapInReading);
            });
}

bool PageReader::mapInReading() const
{
    return m_parts.options.sideBarContent() == SideBarContent::HeadingsAndLandmarks;
}

bool PageReader::addStatusLine(const QString& line)
{
    // The text pane lets pending events run while it takes the line; the
    // window may close meanwhile and take this reader along.
    QPointer<PageReader> self(this);
    m_parts.textPane.addText(line + QLatin1Char('\n'), true);
    if (!self)
        return false;
    m_parts.announcer.say(line, false);
    return true;
}

void PageReader::readDocument(const DocumentSnapshot& doc, const PreparedText& prepared,
                              QPointer<PageReading> reading, bool mapFollows)
{
    QPointer<PageReader> self(this);
    if (!m_titled) {
        titleKnown(PageReading::Title{doc.title, doc.readInPart, doc.links.size(), doc.location}, reading);
        if (overtaken(self, reading))
            return;
    }
    if (extractionSteps(doc, reading))
        putPage(doc, prepared, reading, mapFollows);
}

bool PageReader::treeInReading() const
{
    const auto sideBar = m_parts.options.sideBarContent();
    return sideBar == SideBarContent::PageStructure || sideBar == SideBarContent::AccessibilityBrowser
           || sideBar == SideBarContent::HeadingsAndLandmarks;
}

void PageReader::titleKnown(const PageReading::Title& page, const QPointer<PageReading>& reading)
{
    if (m_titled || !reading || reading != m_reading || reading->isCancelled())
        return;
    m_titled = true;
    // The steps are said in their order before the title, and done behind
    // it once the page's snapshot is in (extractionSteps); their lines are
    // written into the text pane with the page's text (putPage), so nothing
    // said meanwhile comes between them. A page that could not be opened is
    // titled with what happened.
    Announcer& announcer = m_parts.announcer;
    m_heldLines.clear();
    const auto step = [&](const QString& line) {
        m_heldLines << line;
        announcer.say(line, false);
    };
    if (treeInReading())
        step(tr("Extracting Data ..."));
    step(tr("Extracting Forms ..."));
    step(tr("Extracting Links ..."));
    // The links list's heading is said at its step when the number of links
    // is known, else once the list is in; the list itself is filled behind
    // the title.
    m_headingSaid = page.links >= 0;
    if (m_headingSaid)
        announcer.say(LinksList::heading(page.links, page.title, page.title, page.location), false);
    m_cutTold = page.cut;
    if (page.cut)
        step(tr("Page too long: read in part"));
    step(tr("Done"));
    const QString failure = m_parts.browser.loadFailure();
    m_title = failure.isEmpty() ? page.title : failure;
    sayTitle(m_title, reading);
}

bool PageReader::overtaken(const QPointer<PageReader>& self, const QPointer<PageReading>& reading)
{
    return !self || !reading || reading->isCancelled();
}

bool PageReader::extractionSteps(const DocumentSnapshot& doc, const QPointer<PageReading>& reading)
{
    // The side-bar rebuild, the form walk and the links list let pending
    // events run; the window may close meanwhile and take this reader along,
    // or a newer reading start, which then has the last word.
    QPointer<PageReader> self(this);
    if (treeInReading()) {
        emit pageTreesDue(doc);
        if (overtaken(self, reading))
            return false;
    }
    m_parts.formFields.resetStructure(doc);
    if (overtaken(self, reading))
        return false;
    m_parts.linksList.rebuild(doc, !m_headingSaid);
    if (overtaken(self, reading))
        return false;
    // A text too long to read whole is known only once it has been read:
    // said now, and written at its step.
    if (doc.readInPart && !m_cutTold) {
        m_cutTold = true;
        m_parts.announcer.say(tr("Page too long: read in part"), false);
        m_heldLines.insert(qMax<qsizetype>(0, m_heldLines.size() - 1),
                           tr("Page too long: read in part"));
    }
    return true;
}

void PageReader::putPage(const DocumentSnapshot& doc, const PreparedText& prepared,
                         const QPointer<PageReading>& reading, bool mapFollows)
{
    // The steps' lines, then the title and the page's text, behind the
    // title said: at once for a short page; a long one as its prepared
    // document, or in slices after text already there, with the window live
    // meanwhile. The focus moves once the text is in. The engine's error
    // page text goes into the text pane as the page's.
    TextPane& text = m_parts.textPane;
    QPointer<PageReader> self(this);
    if (m_parts.options.textHistory() == TextHistory::ClearWithNewPage) {
        text.clearText();
    } else {
        text.addText(m_heldLines.join(QLatin1Char('\n')) + QLatin1Char('\n'), true);
        if (overtaken(self, reading))
            return;
    }
    const QString title = m_title;
    const int bodyStart = text.appendPosition() + int(title.size()) + 1;
    emit elementsPlaced(doc.elements, bodyStart, !(mapFollows && doc.valid));
    auto finish = [self, reading, bodyStart, mapFollows, valid = doc.valid,
                   bodyText = doc.bodyText] {
        if (!self)
            return;
        // The focus moves once what follows the title has been said.
        auto move = [self, reading, bodyText, bodyStart, mapFollows, valid] {
            if (!self)
                return;
            self->moveFocus();
            if (!overtaken(self, reading) && mapFollows && valid)
                self->readMapAfterPage(*reading, bodyText, bodyStart);
        };
        if (self->m_focusGate)
            self->m_focusGate(std::move(move));
        else
            move();
    };
    const QString pageText = title + QLatin1Char('\n') + doc.bodyText;
    if (!prepared.isNull() && prepared.text() == pageText)
        text.addText(prepared, false, finish);
    else
        text.addText(pageText, false, finish);
}

void PageReader::readMapAfterPage(PageReading& reading, const QString& bodyText, int bodyStart)
{
    connect(&reading, &PageReading::elementMapRead, this,
            [this, bodyStart](const QVector<PageElement>& elements) {
                emit elementsPlaced(elements, bodyStart, true);
            });
    m_parts.browser.readElementMap(reading, bodyText);
}

void PageReader::sayTitle(const QString& title, const QPointer<PageReading>& reading)
{
    // Whatever the pane says of its own accord after the title waits for
    // its end: the control given the focus, a tree that arrives later.
    // Its end is this reading's until the next reading begins, even when
    // the page's next load has cancelled it.
    emit titleSpeaking(true);
    QPointer<PageReader> self(this);
    m_parts.announcer.sayTitle(title, [self, reading] {
        if (self && reading && self->m_reading == reading)
            emit self->titleSpeaking(false);
    });
    if (self)
        emit titleSaid();
}

void PageReader::moveFocus()
{
    emit autoFocusDue(m_parts.options.autoFocus().value_or(AutoFocus::None));
    qCDebug(navigationLog) << "reader: page read" << m_parts.browser.locationUrl();
    emit pageRead();
}

void PageReader::busySteps()
{
    if (m_busyPicture == 8) {
        emit stopPictureChanged(3);
        m_busyPicture = 3;
    } else {
        emit stopPictureChanged(8);
        m_busyPicture = 8;
    }
    if (m_busyTicks >= 7) {
        m_busyTicks = 0;
        addStatusLine(tr("Working..."));
        emit statusText(tr("Working..."));
    } else {
        ++m_busyTicks;
    }
}
