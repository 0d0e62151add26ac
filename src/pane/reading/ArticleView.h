#pragma once
#include "platform/web/ArticleRead.h"
#include "platform/web/DocumentSnapshot.h"

#include <QObject>
#include <QString>
#include <QVector>

class Announcer;
class BrowserControl;
class LinksList;
class TextPane;

// The page's article alone in the text pane, and back. Read Article fills
// the pane with the article's title, byline and text; its links become the
// links list and its headings and links what the quick keys move by. The
// same command again puts the whole page back, with the caret where it
// was. With article reading on, every page that has an article is shown
// as its article once it has been read.
class ArticleView : public QObject {
    Q_OBJECT
public:
    struct Parts {
        BrowserControl& browser;
        TextPane& textPane;
        LinksList& linksList;
        Announcer& announcer;
    };
    explicit ArticleView(const Parts& parts);

    // Read Article: the article when the whole page is shown, else the page.
    void toggle();
    bool showingArticle() const { return m_state == State::Article; }

    bool articleReading() const { return m_articleReading; }
    // Switches article reading on or off, and stores the choice.
    void setArticleReading(bool on);

    // The page reading has begun: what was shown of the last page is gone.
    void readingBegun();
    // The page's elements as the reading placed them (kept to come back to).
    void pageElementsPlaced(const QVector<PageElement>& elements, int bodyStart, bool complete);
    // The page's elements changed while the page is shown (a picture's text
    // went into its text): the way back comes to these.
    void pageElementsChanged(const QVector<PageElement>& elements);
    // The page reading has finished.
    void pageRead();

signals:
    // The text pane now shows these elements from bodyStart on.
    void elementsPlaced(const QVector<PageElement>& elements, int bodyStart, bool complete);

private:
    enum class State { Page, Reading, Article };
    void readArticle(bool quietWhenNone);
    void showArticle(const Article& article, bool quietWhenNone);
    void showPage();

    Parts m_parts;
    State m_state = State::Page;
    bool m_articleReading = false;
    quint64 m_readings = 0;
    // The whole page, as it was when the article took its place.
    struct Page {
        QString text;
        int caret = 0;
        QVector<PageElement> elements;
        int bodyStart = 0;
        bool complete = true;
        DocumentSnapshot links;
    };
    Page m_page;
};
