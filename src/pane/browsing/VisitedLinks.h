#pragma once
#include "platform/web/PageElements.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

// Which of the page's links lead to a page in the history, so they are
// "visited" like those followed in this window. Looked up once for each
// page's element map, on a worker thread; until the answer comes no link
// is known from the history. The owner keeps what is found with the pages
// it knows visited, so telling a link costs one lookup as before.
class VisitedLinks : public QObject {
    Q_OBJECT
public:
    explicit VisitedLinks(QObject* parent = nullptr);
    ~VisitedLinks() override;

    // Looks the links among elements up in the history file at
    // historyPath; the answer replaces the last page's.
    void lookUp(const QString& historyPath, const QVector<PageElement>& elements);
    // Another page: an answer still to come goes.
    void forget();
    // A lookup is under way.
    bool awaiting() const { return !m_watcher.isNull(); }

signals:
    // The history's answer for the page: those of its links' addresses
    // that the history holds.
    void found(const QSet<QString>& visited);

private:
    QPointer<QFutureWatcher<QSet<QString>>> m_watcher;
};
