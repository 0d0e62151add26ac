#include "sidebar/AccessibleTreeBuilder.h"

#include "sidebar/AccessibleAccess.h"
#include "sidebar/AccessibleItem.h"
#include "sidebar/AccessibleRoles.h"
#include "sidebar/AccessibleTreeScan.h"

#include <QWebEngineView>
#include <algorithm>

namespace {
// The titles the page reading found for the tree's documents, in the order
// of the roots: the top document's, then each frame's depth first, as the
// walk finds them. Empty where a frame's document could not be read or has
// no title.
void addFrameTitles(const DocumentSnapshot& document, std::vector<QString>& titles)
{
    for (const FrameInfo& frame : document.frames) {
        titles.push_back(frame.document ? frame.document->title.simplified() : QString());
        if (frame.document)
            addFrameTitles(*frame.document, titles);
    }
}

bool anyBusy(const std::vector<AccessibleElement>& roots)
{
    return std::any_of(roots.begin(), roots.end(), [](const AccessibleElement& root) {
        return AccessibleAccess::hasState(AccessibleAccess::state(root), AccessibleRoles::State::kBusy);
    });
}
} // namespace

AccessibleTreeBuilder::AccessibleTreeBuilder(QObject* parent) : QObject(parent)
{
    m_slice.setSingleShot(true);
    m_slice.setInterval(0);
    connect(&m_slice, &QTimer::timeout, this, &AccessibleTreeBuilder::walk);
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryDelayMs);
    connect(&m_retry, &QTimer::timeout, this, &AccessibleTreeBuilder::start);
    m_watch.setInterval(kWatchIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, &AccessibleTreeBuilder::watch);
}

AccessibleTreeBuilder::~AccessibleTreeBuilder() = default;

void AccessibleTreeBuilder::build(QWebEngineView* view, const DocumentSnapshot& snapshot,
                                  bool searchPending)
{
    cancel();
    m_view = view;
    m_snapshot = snapshot;
    m_searchPending = searchPending;
    m_watched = false;
    start();
}

void AccessibleTreeBuilder::cancel()
{
    m_slice.stop();
    m_retry.stop();
    m_watch.stop();
    m_scan.reset();
}

bool AccessibleTreeBuilder::isBuilding() const
{
    return m_scan || m_slice.isActive() || m_retry.isActive() || m_watch.isActive();
}

void AccessibleTreeBuilder::start()
{
    m_watch.stop();
    m_scan = std::make_unique<AccessibleTreeScan>(AccessibleAccess::documentOf(m_view));
    m_slice.start();
}

void AccessibleTreeBuilder::walk()
{
    if (!m_scan)
        return;
    if (m_scan->advance(kSliceNs))
        finish();
    else
        m_slice.start();
}

void AccessibleTreeBuilder::finish()
{
    const std::unique_ptr<AccessibleTreeScan> scan = std::move(m_scan);
    auto context = std::make_shared<AccessibleItemContext>();
    context->links = LinkAddressBook(scan->documentLinks(), m_snapshot);
    context->listings = scan->takeListings();
    context->listedAt.start();

    AccessibleTreePlan plan;
    m_roots.clear();
    for (const AccessibleTreeScan::Document& document : scan->documents())
        m_roots.push_back(document.root);
    // A view without a document still shows a root, one that reads empty.
    if (m_roots.empty())
        m_roots.push_back(AccessibleElement{});
    bool rootWithoutChildren = false;
    for (const AccessibleElement& root : m_roots) {
        auto item = std::make_shared<AccessibleItem>(root, context, true);
        rootWithoutChildren = rootWithoutChildren || !item->hasChildren();
        plan.roots.push_back(std::move(item));
    }
    plan.selectedRoot = 0;

    bool again = false;
    if (rootWithoutChildren && m_retries < kRetriesInARow) {
        ++m_retries;
        m_retry.start();
        again = true;
    } else {
        m_retries = 0;
        // Watched once per build: the rebuild that follows is the last.
        if (!m_watched && arriving()) {
            m_watching.start();
            m_watch.start();
            again = true;
        }
    }
    plan.final = !again;
    plan.jumpToFirstResult = m_searchPending;
    if (plan.final)
        m_searchPending = false;
    emit built(plan);
}

bool AccessibleTreeBuilder::arriving() const
{
    if (anyBusy(m_roots))
        return true;
    if (!m_snapshot.valid || m_roots.empty())
        return false;
    // The tree may still show the document before the one that was read.
    const AccessibleElement& top = m_roots.front();
    if (AccessibleAccess::name(top).simplified() != m_snapshot.title.simplified())
        return true;
    if (AccessibleAccess::childCount(top) == 0 && !m_snapshot.bodyText.trimmed().isEmpty())
        return true;
    return frameUnnamed();
}

bool AccessibleTreeBuilder::frameUnnamed() const
{
    // A frame's document often comes, and is named, a little after the top
    // document's tree. With fewer roots than frames the reading found a
    // title in, some are still to come (a frame of another site, which the
    // reading cannot read, is not waited for: such frames are often hidden). With as many roots as frames, each root
    // is matched with its frame; otherwise a root still unnamed whose frame
    // has a title waits for it.
    std::vector<QString> titles{m_snapshot.title.simplified()};
    addFrameTitles(m_snapshot, titles);
    const auto named = std::count_if(titles.begin() + 1, titles.end(),
                                     [](const QString& title) { return !title.isEmpty(); });
    if (m_roots.size() < size_t(named) + 1)
        return true;
    const bool matched = titles.size() == m_roots.size();
    for (size_t i = 1; i < m_roots.size() && i < titles.size(); ++i) {
        if (titles[i].isEmpty() || m_roots[i].isNull())
            continue;
        const QString name = AccessibleAccess::name(m_roots[i]).simplified();
        if (name.isEmpty() || (matched && name != titles[i]))
            return true;
    }
    return false;
}

void AccessibleTreeBuilder::watch()
{
    if (!m_view) {
        m_watch.stop();
        return;
    }
    // A new document in place of a root: build it afresh, watched again.
    bool replaced = AccessibleAccess::documentOf(m_view) != m_roots.front();
    for (const AccessibleElement& root : m_roots)
        replaced = replaced || (!root.isNull() && !AccessibleAccess::isAlive(root));
    if (!replaced && arriving() && m_watching.elapsed() <= kWatchLimitMs)
        return;
    m_watched = !replaced;
    start();
}
