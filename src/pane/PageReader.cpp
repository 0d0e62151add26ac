/*
 * Follows a page load through the pane's timer, then carries one document snapshot into the forms,
 * the links list, the text pane and the focus. Timer and end-of-load signal both lead to tick,
 * which stops the timer and asks for the snapshot; the callback hands it to readDocument. Nothing
 * here starts the timer again, so the pane has to do that for the next page. The pane is held by
 * reference and must be alive whenever a tick or snapshot arrives.
 */
#include "pane/PageReader.h"

#include "forms/FormFields.h"
#include "pane/BrowserPane.h"
#include "pane/LinksList.h"
#include "pane/PaneOptions.h"
#include "platform/web/BrowserControl.h"
#include "textpane/TextPane.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEngineView>

namespace {
// Side-bar contents whose trees are rebuilt from each page.
constexpr int kPageStructure = 4;
constexpr int kAccessibilityBrowser = 5;
// Auto-focus choices.
constexpr int kFocusLinks = 2;
// The focus numbers equal the AutoFocus values, which are menu positions.
constexpr int kFocusSideBar = 3;
constexpr int kFocusBrowser = 4;
constexpr int kFocusTextBox = 5;
constexpr int kClearWithNewPage = 0;
}

PageReader::PageReader(BrowserPane& pane) : m_pane(pane)
{
    QTimer* timer = m_pane.pageReadTimer();
    connect(timer, &QTimer::timeout, this, &PageReader::tick);
    // The end of a load runs a tick at once, so the user does not wait for
    // the next poll in silence.
    connect(m_pane.browser(), &BrowserControl::loadEnded, this, [this] {
        if (m_pane.pageReadTimer()->isActive())
            QTimer::singleShot(0, this, [this] {
                // A regular tick may have stopped the timer since the signal; another tick would
                // read the same page twice.
                if (m_pane.pageReadTimer()->isActive())
                    tick();
            });
    });
}

void PageReader::tick()
{
    if (!m_homeStarted) {
        m_homeStarted = true;
        m_pane.startHomePage();
    }
    BrowserControl* browser = m_pane.browser();
    if (browser->isBusy()) {
        busySteps();
        return;
    }
    // Stopped before the snapshot is asked for, so no further poll starts a second reading.
    m_pane.pageReadTimer()->stop();
    m_pane.setStopPicture(3);
    m_pane.setStartingAddress(browser->locationUrl());
    m_pane.writeStatus(browser->locationUrl());
    m_pane.textPane()->addText(QStringLiteral("\nDone\n"), true);
    m_pane.say(QStringLiteral("Done"));
    m_pane.writeStatus(browser->locationName());

    // The snapshot may come after the reader is gone; the pointer is then null and the answer is
    // dropped.
    QPointer<PageReader> self(this);
    browser->takeSnapshot([self](const DocumentSnapshot& doc) {
        if (self)
            self->readDocument(doc);
    });
}

void PageReader::addStatusLine(const QString& line)
{
    m_pane.textPane()->addText(line + QLatin1Char('\n'), true);
    m_pane.say(line);
}

void PageReader::readDocument(const DocumentSnapshot& doc)
{
    const PaneOptions& options = m_pane.options();
    const int sideBar = options.sideBarContent();
    if (sideBar == kPageStructure || sideBar == kAccessibilityBrowser) {
        // The trees themselves are rebuilt by the side bar once it exists.
        addStatusLine(QStringLiteral("Extracting Data ..."));
    }

    addStatusLine(QStringLiteral("Extracting Forms ..."));
    // Goes before the links, because the links rebuild adds each link to these same form fields.
    m_pane.formFields().resetStructure(doc);

    addStatusLine(QStringLiteral("Extracting Links ..."));
    m_pane.linksList().rebuild(doc);

    addStatusLine(QStringLiteral("Done"));

    TextPane* text = m_pane.textPane();
    if (options.textHistory() == kClearWithNewPage)
        text->clearText();
    text->addText(doc.title + QLatin1Char('\n') + doc.bodyText, false);
    m_pane.say(doc.title);

    switch (options.focus()) {
    case kFocusLinks: m_pane.linksBox()->setFocus(Qt::OtherFocusReason); break;
    case kFocusSideBar: m_pane.sideBarTree()->setFocus(Qt::OtherFocusReason); break;
    case kFocusBrowser: m_pane.browser()->setFocus(); break;
    case kFocusTextBox: text->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
    // Sent last, so listeners find forms, links, text and focus already set.
    emit m_pane.pageRead();
}

void PageReader::busySteps()
{
    if (m_busyPicture == 8) {
        m_pane.setStopPicture(3);
        m_busyPicture = 3;
    } else {
        m_pane.setStopPicture(8);
        m_busyPicture = 8;
    }
    // The count climbs from 0 to 7 over seven busy ticks; the eighth speaks and resets it, so the
    // words come every eighth tick.
    if (m_busyTicks >= 7) {
        m_busyTicks = 0;
        addStatusLine(QStringLiteral("Working..."));
        m_pane.writeStatus(QStringLiteral("Working..."));
    } else {
        ++m_busyTicks;
    }
}
