#include "pane/browsing/VisitedLinks.h"

#include "sidebar/history/HistoryLookup.h"

#include <QtConcurrent/QtConcurrentRun>

VisitedLinks::VisitedLinks(QObject* parent) : QObject(parent) {}

VisitedLinks::~VisitedLinks()
{
    // A lookup under way finishes on its own; its answer goes nowhere.
    forget();
}

void VisitedLinks::lookUp(const QString& historyPath, const QVector<PageElement>& elements)
{
    forget();
    if (historyPath.isEmpty())
        return;
    auto* watcher = new QFutureWatcher<QSet<QString>>(this);
    m_watcher = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (watcher != m_watcher)
            return;
        m_watcher = nullptr;
        emit found(watcher->result());
    });
    // The elements are shared, not copied: the page's own may change
    // meanwhile without reaching this copy.
    watcher->setFuture(QtConcurrent::run([historyPath, elements] {
        QSet<QString> addresses;
        for (const PageElement& e : elements) {
            if (e.kind == PageElement::Kind::Link && !e.role.isEmpty())
                addresses.insert(e.role);
        }
        return HistoryLookup::visitedAmong(historyPath, addresses);
    }));
}

void VisitedLinks::forget()
{
    if (m_watcher) {
        m_watcher->disconnect(this);
        m_watcher->deleteLater();
    }
    m_watcher = nullptr;
}
