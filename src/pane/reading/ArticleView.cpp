/*
 * Swaps the text pane between the whole page and its article, with the links list and the elements
 * changing along with the text. The state goes from Page to Reading while the article is fetched,
 * then to Article, or back to Page when none is found. m_page holds what showPage() needs to
 * restore the page. Callbacks that may come late check the state before acting.
 */
#include "pane/reading/ArticleView.h"

#include "pane/reading/LinksList.h"
#include "platform/Announcer.h"
#include "platform/SettingsGroup.h"
#include "platform/web/BrowserControl.h"
#include "textpane/TextPane.h"

#include <QPointer>

ArticleView::ArticleView(const Parts& parts) : m_parts(parts)
{
    m_articleReading = SettingsGroup(Store::kPane).flag(Store::kArticleReading);
}

void ArticleView::setArticleReading(bool on)
{
    m_articleReading = on;
    SettingsGroup(Store::kPane).setFlag(Store::kArticleReading, on);
}

void ArticleView::toggle()
{
    switch (m_state) {
    case State::Article: showPage(); break;
    case State::Page: readArticle(false); break;
    case State::Reading: break;   // the article is on its way
    }
}

void ArticleView::readingBegun()
{
    // The count marks article requests of earlier pages as stale.
    ++m_readings;
    m_state = State::Page;
    m_page = {};
}

void ArticleView::pageElementsPlaced(const QVector<PageElement>& elements, int bodyStart,
                                     bool complete)
{
    // The page's map may come after the article took its place: it is kept
    // for the way back.
    m_page.elements = elements;
    m_page.bodyStart = bodyStart;
    m_page.complete = complete;
    if (m_state != State::Article)
        emit elementsPlaced(elements, bodyStart, complete);
}

void ArticleView::pageElementsChanged(const QVector<PageElement>& elements)
{
    // While the article is shown, m_page must keep describing the whole page, so changes are not
    // taken.
    if (m_state != State::Article)
        m_page.elements = elements;
}

void ArticleView::pageRead()
{
    if (m_articleReading && m_state == State::Page)
        readArticle(true);
}

void ArticleView::readArticle(bool quietWhenNone)
{
    m_state = State::Reading;
    const quint64 reading = m_readings;
    QPointer<ArticleView> self(this);
    ArticleRead::read(m_parts.browser, this, [self, reading, quietWhenNone](const Article& article) {
        // The state alone is not enough: a request from reading 3 could answer while reading 4 is
        // waiting for its own article, and the count rejects it.
        if (self && self->m_readings == reading && self->m_state == State::Reading)
            self->showArticle(article, quietWhenNone);
    });
}

void ArticleView::showArticle(const Article& article, bool quietWhenNone)
{
    if (!article.found) {
        // Back to Page, or toggle() would go on ignoring the command.
        m_state = State::Page;
        if (!quietWhenNone)
            m_parts.announcer.say(tr("No article found on this page"), false);
        return;
    }
    m_state = State::Article;
    TextPane& text = m_parts.textPane;
    // Saved before the pane is cleared, since text and caret cannot be had from it afterwards.
    m_page.text = text.text();
    m_page.caret = text.selectionStart();
    m_page.links = m_parts.linksList.page();

    QString head = article.title.isEmpty() ? m_parts.browser.locationName() : article.title;
    head += QLatin1Char('\n');
    if (!article.byline.isEmpty())
        head += article.byline + QLatin1Char('\n');
    // The article's elements count from after the heading lines: title "News" and byline "Staff",
    // each with its line break, give 5 + 6 = 11.
    const int bodyStart = int(head.size());

    // A copy with the links swapped, so the rest of the snapshot still describes the page.
    DocumentSnapshot links = m_page.links;
    links.links = article.links;
    m_parts.linksList.rebuild(links, true, false);

    text.clearText();
    QPointer<ArticleView> self(this);
    const QString firstLine = head.section(QLatin1Char('\n'), 0, 0);
    text.addText(head + article.text, false, [self, firstLine] {
        if (!self || self->m_state != State::Article)
            return;
        self->m_parts.textPane.setSelectionStart(0);
        self->m_parts.announcer.say(tr("Article, %1").arg(firstLine), false);
    });
    emit elementsPlaced(article.elements, bodyStart, true);
}

void ArticleView::showPage()
{
    m_state = State::Page;
    // Taken by value, so a change to m_page during these steps does not alter what is put back.
    const Page page = m_page;
    m_parts.linksList.rebuild(page.links, true, false);
    TextPane& text = m_parts.textPane;
    text.clearText();
    QPointer<ArticleView> self(this);
    text.addText(page.text, false, [self, caret = page.caret] {
        if (!self || self->m_state != State::Page)
            return;
        TextPane& text = self->m_parts.textPane;
        text.setSelectionStart(caret);
        self->m_parts.announcer.say(
            tr("Whole page, %1").arg(text.lineText(text.lineOfPosition(caret))), false);
    });
    emit elementsPlaced(page.elements, page.bodyStart, page.complete);
}
