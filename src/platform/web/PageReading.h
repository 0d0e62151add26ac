#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "platform/web/ReadingAtLoad.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class QVariant;
class QWebEnginePage;

// One reading of a page's document, carried from the engine's answers to
// whoever reads the page. The title and body text come first (textRead),
// then the snapshot, once (snapshotRead: invalid at the time limit, titled
// as far as the engine still knows the page), and the element map when it
// is read after the page (elementMapRead). A cancelled reading (a newer one
// began, or its document went) says nothing more: cancelling is how an
// out-of-date reading is dropped, on the engine's side and the reader's.
class PageReading : public QObject {
    Q_OBJECT
public:
    // What is known of the page before its text: its title (at most
    // SnapshotJson::kMaxTitle characters), whether it was longer, its number
    // of links (-1: not known) and its address.
    struct Title {
        QString title;
        bool cut = false;
        qsizetype links = -1;
        QString location;
    };
    // How long the page's answer to the title's script is waited for before
    // the title the engine knows stands in (a big page's renderer is busy
    // for a while after its load).
    static constexpr int kEngineTitleAfterMs = 50;

    // withElementMap: the page's elements are mapped in the snapshot.
    PageReading(QWebEnginePage* page, bool withElementMap, QObject* parent);

    // Runs the reading's scripts: titleScript reading the title alone
    // (see PageScripts::title), then textScript the title and text. What
    // the page sent at its load's end (sent), when all of it is there,
    // takes the place of their answers and comes a tick later all the same.
    void start(const QString& titleScript, const QString& textScript, std::optional<SentReading> sent);
    // Answers with this snapshot a tick later, reading nothing.
    void answerLater(const DocumentSnapshot& snapshot);
    // Reads the page's element map alone with script, placed in bodyText
    // (as a snapshot has it).
    void readElementMap(const QString& script, const QString& bodyText);

    void cancel();
    bool isCancelled() const { return m_cancelled; }

signals:
    // The title, once, ahead of the text: as the page answered the title's
    // script, or as the engine knows it when the page has not answered
    // within kEngineTitleAfterMs. Not at all when neither has it, nor once
    // the snapshot is in: the snapshot brings the title all the same.
    void titleRead(const PageReading::Title& title);
    void textRead(const QString& title, const QString& bodyText);
    void snapshotRead(const DocumentSnapshot& snapshot);
    void elementMapRead(const QVector<PageElement>& elements);

private:
    // Without the element map the rest comes as a head and the parts of a
    // long list of links, each parsed on a worker as it comes while the
    // next is read; with it, the rest is one read, parsed once the text is
    // in (the page's elements are placed in that text).
    void runScripts(const QString& titleScript, const QString& textScript);
    void titleAnswered(const QVariant& result);
    void giveTitle(const Title& title);
    void replay(const SentReading& sent);
    bool sentWhole(const SentReading& sent) const;

    // The answers, each as its script returns it.
    void textAnswered(const QVariant& result);
    void wholeAnswered(const QVariant& result);
    void headAnswered(const QVariant& result);
    void headParsed(const DocumentSnapshot& head);
    void partAnswered(int part, const QVariant& result);
    void partParsed(int part, const QVector<ElementInfo>& links);
    void elementMapAnswered(const QString& bodyText, const QVariant& result);

    // The snapshot, put together once all its answers are in.
    void parseWhenBothIn();
    void joinWhenAllIn();
    bool allPartsIn() const;
    DocumentSnapshot withText(DocumentSnapshot snapshot) const;
    void finish(DocumentSnapshot snapshot);
    // Neither answered nor cancelled: answers are still taken.
    bool open() const { return !m_answered && !m_cancelled; }

    QPointer<QWebEnginePage> m_page;
    const bool m_withElementMap;
    bool m_cancelled = false;
    bool m_answered = false;
    bool m_titled = false;     // titleRead has been told
    bool m_textIn = false;     // the text's read has answered
    bool m_textRead = false;   // ...with a title and a text
    bool m_cut = false;        // ...cut at their bounds
    QString m_title;
    QString m_bodyText;
    std::optional<QString> m_restJson;          // with the map
    std::optional<DocumentSnapshot> m_head;     // without it
    std::vector<std::optional<QVector<ElementInfo>>> m_linkParts;
};
