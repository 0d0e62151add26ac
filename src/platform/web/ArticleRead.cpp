/*
 * Runs the article script in the page's isolated world and turns its JSON answer into an Article.
 * A worker thread parses the answer, and the result goes back to the caller through a watcher
 * owned by the context object. Parsing walks the outline in order, and each accepted entry sets
 * the lowest position the next may have.
 */
#include "platform/web/ArticleRead.h"

#include "platform/web/BrowserControl.h"
#include "platform/web/PageAidScripts.h"

#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtConcurrent>

namespace {

constexpr int kMaxName = 10000;

// Article is changed only once the entry's kind is accepted, so a refused entry leaves no link
// without its element.
bool placeEntry(const QJsonArray& entry, int textSize, int lastPosition, Article& article)
{
    if (entry.size() < 5)
        return false;
    const QString kind = entry.at(0).toString();
    // A position that is not a whole number becomes -1 and is refused below, as lastPosition
    // starts at 0. Equal positions pass, so a link can start where its heading does.
    const int position = entry.at(1).toInt(-1);
    if (position < lastPosition || position > textSize)
        return false;
    PageElement element;
    element.position = position;
    element.detail = qMax(0, entry.at(2).toInt());
    element.name = entry.at(3).toString().left(kMaxName);
    if (kind == QLatin1String("h")) {
        element.kind = PageElement::Kind::Heading;
        element.detail = qBound(1, element.detail, 6);
    } else if (kind == QLatin1String("a")) {
        element.kind = PageElement::Kind::Link;
        element.role = entry.at(4).toString();
        // Index into article.links, taken before the push: the third link gets 2.
        element.detail = int(article.links.size());
        ElementInfo link;
        link.typeName = QStringLiteral("HTMLAnchorElement");
        link.innerText = element.name;
        link.href = element.role;
        article.links.push_back(link);
    } else if (kind == QLatin1String("l")) {
        element.kind = PageElement::Kind::List;
    } else if (kind == QLatin1String("t")) {
        element.kind = PageElement::Kind::Table;
    } else {
        return false;
    }
    article.elements.push_back(element);
    return true;
}

} // namespace

Article ArticleRead::parse(const QString& json)
{
    Article article;
    const QJsonObject answer = QJsonDocument::fromJson(json.toUtf8()).object();
    const QString text = answer.value(QLatin1String("text")).toString();
    if (!answer.value(QLatin1String("found")).toBool() || text.trimmed().isEmpty())
        return article;
    article.found = true;
    article.title = answer.value(QLatin1String("title")).toString().left(kMaxName);
    article.byline = answer.value(QLatin1String("byline")).toString().left(kMaxName);
    // Kept untrimmed, because the outline's positions are checked against its full length.
    article.text = text;
    int last = 0;
    const QJsonArray outline = answer.value(QLatin1String("outline")).toArray();
    for (const QJsonValue& entry : outline) {
        if (placeEntry(entry.toArray(), int(text.size()), last, article))
            last = article.elements.constLast().position;
    }
    return article;
}

void ArticleRead::read(BrowserControl& browser, QObject* context,
                       std::function<void(const Article&)> done)
{
    QPointer<QObject> receiver(context);
    browser.runIsolated(PageAidScripts::article(), [receiver, done](const QVariant& answer) {
        if (!receiver)
            return;
        auto* watcher = new QFutureWatcher<Article>(receiver.data());
        // Connected before setFuture, so a quick parse cannot finish unnoticed. If the receiver
        // goes first, the watcher goes with it and done never runs.
        QObject::connect(watcher, &QFutureWatcher<Article>::finished, receiver.data(), [watcher, done] {
            watcher->deleteLater();
            done(watcher->result());
        });
        watcher->setFuture(QtConcurrent::run([json = answer.toString()] { return parse(json); }));
    });
}
