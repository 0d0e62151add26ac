#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "sidebar/AccessibleElement.h"
#include "sidebar/TreeItem.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

class AccessibleTreeScan;
class QWebEngineView;

// What one build of the accessibility tree gives the side bar to show.
struct AccessibleTreePlan {
    // One root per document: the top document, then each frame's document
    // in document order. Roots list invisible children too.
    TreeItemList roots;
    // How many levels to open: the roots, then each root's children.
    int expandedLevels = 2;
    // The root to select; -1 when there are none.
    int selectedRoot = -1;
    // After a web search: select the first result (the node "1. ") instead.
    bool jumpToFirstResult = false;
    // False when a rebuild of the same page follows: a root came without
    // children, or a document was still arriving.
    bool final = true;
};

// Builds the side bar's accessibility tree for the documents a web view
// shows, without touching the tree widget: it walks the accessibility tree a
// slice at a time and hands the roots and what to open and select to
// `built`.
//
// When a root comes without children (the engine has not sent the document
// yet), the build runs again 10 ms later, at most twice in a row; the count
// lasts across builds and starts again after a build with every root
// filled, or after the second retry. While the tree has not caught up with
// the page that was read (a document is marked busy, as a large page's is
// for a while after its load; the top document is still the one before, by
// its title; it has no children while the page has text; or a frame's
// document has not yet been given the title the reading found), the roots are
// watched every 10 ms: the build runs afresh when a new document takes a
// root's place, and once more, for the last time, when the tree has caught
// up or after ten seconds. Any plan followed by another says it is not
// final.
class AccessibleTreeBuilder : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryDelayMs = 10;
    static constexpr int kRetriesInARow = 2;
    static constexpr int kWatchIntervalMs = 10;
    static constexpr int kWatchLimitMs = 10000;
    // The longest the walk holds the window in one go.
    static constexpr qint64 kSliceNs = 8'000'000;

    explicit AccessibleTreeBuilder(QObject* parent = nullptr);
    ~AccessibleTreeBuilder() override;

    // Starts a build of what `view` shows; a build or rebuild under way is
    // dropped. `snapshot` is the page reading's snapshot, which gives the
    // links their addresses; `searchPending` asks for the first search
    // result to be selected.
    void build(QWebEngineView* view, const DocumentSnapshot& snapshot, bool searchPending);
    // Drops the build under way and any rebuild to come.
    void cancel();
    bool isBuilding() const;
    int retriesInARow() const { return m_retries; }

signals:
    void built(const AccessibleTreePlan& plan);

private:
    void start();
    void walk();
    void finish();
    void watch();
    bool arriving() const;
    bool frameUnnamed() const;

    QPointer<QWebEngineView> m_view;
    DocumentSnapshot m_snapshot;
    bool m_searchPending = false;
    std::unique_ptr<AccessibleTreeScan> m_scan;
    std::vector<AccessibleElement> m_roots;
    int m_retries = 0;
    bool m_watched = false;   // the build under way follows a watch
    QTimer m_slice;
    QTimer m_retry;
    QTimer m_watch;
    QElapsedTimer m_watching;
};
