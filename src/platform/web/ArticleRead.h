#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "platform/web/PageElements.h"

#include <QString>
#include <QVector>
#include <functional>

class BrowserControl;
class QObject;

// The page's main content alone, as Readability finds it on a copy of the
// document: its title, byline and text, with its headings, links, lists and
// tables placed in the text.
struct Article {
    bool found = false;
    QString title;
    QString byline;
    QString text;
    QVector<PageElement> elements;   // positions in text, in document order
    QVector<ElementInfo> links;      // the article's links in order (text, address)
};

namespace ArticleRead {
// The article in the script's answer; not found for anything else. Entries
// out of the text or out of order are left out.
Article parse(const QString& json);
// Reads the top document's article; done runs on the UI thread with it (the
// answer is parsed on a worker thread), unless context has gone or another
// document has been loaded meanwhile.
void read(BrowserControl& browser, QObject* context, std::function<void(const Article&)> done);
}
