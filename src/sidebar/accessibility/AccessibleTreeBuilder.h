#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "sidebar/accessibility/AccessibleAccess.h"
#include "sidebar/accessibility/AccessibleItem.h"
#include "sidebar/TreeItem.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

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

// Builds the side bar's accessibility tree for the documents a page shows,
// without touching the tree widget: it asks the engine for the documents
// (each root with the levels a new tree opens at once) and hands the roots
// and what to open and select to `built`. Nothing of it holds the window:
// the engine's answer comes back as one event.
//
// When a root comes without children (the engine has not built the
// document yet), the build runs again 10 ms later, at most twice in a row;
// the count lasts across builds and starts again after a build with every
// root filled, or after the second retry. While the tree has not caught up
// with the page that was read (a document is marked busy; the top document
// is still the one before, by its title; it has no children while the page
// has text; or a frame's document has not yet been given the title the
// reading found), the build runs again every 10 ms, and once more, for the
// last time, when the tree has caught up or after ten seconds. Any plan
// followed by another says it is not final.
class AccessibleTreeBuilder : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryDelayMs = 10;
    static constexpr int kRetriesInARow = 2;
    static constexpr int kWatchIntervalMs = 10;
    static constexpr int kWatchLimitMs = 10000;
    // How many of a root's children come with their own children: those the
    // side bar opens at once.
    static constexpr int kOpenedBelowRoots = 200;

    explicit AccessibleTreeBuilder(AccessibleAccess access, QObject* parent = nullptr);
    ~AccessibleTreeBuilder() override;

    // Starts a build; a build or rebuild under way is dropped. `snapshot` is
    // the page reading's snapshot, the page the tree must catch up with;
    // `searchPending` asks for the first search result to be selected.
    void build(const DocumentSnapshot& snapshot, bool searchPending);
    // Drops the build under way and any rebuild to come.
    void cancel();
    // Where the trees built from now on find the names read out of pictures.
    void setPictureNames(AccessibleItemContext::PictureNames names) { m_pictureNames = std::move(names); }
    bool isBuilding() const;
    int retriesInARow() const { return m_retries; }

signals:
    void built(const AccessibleTreePlan& plan);

private:
    void start();
    void finish(std::vector<AccessibleNode> documents);
    bool arriving(const std::vector<AccessibleNode>& documents) const;
    bool frameUnnamed(const std::vector<AccessibleNode>& documents) const;

    AccessibleAccess m_access;
    AccessibleItemContext::PictureNames m_pictureNames;
    DocumentSnapshot m_snapshot;
    bool m_searchPending = false;
    // Answers of an earlier build are dropped: each build has its own.
    std::unique_ptr<QObject> m_asking;
    int m_retries = 0;
    QTimer m_retry;
    QTimer m_watch;
    QElapsedTimer m_watching;
};
