#include "sidebar/accessibility/AccessibleTreeBuilder.h"

#include "sidebar/accessibility/AccessibleItem.h"
#include "sidebar/accessibility/AccessibleRoles.h"

#include <algorithm>

namespace {
void addFrameTitles(const DocumentSnapshot& document, std::vector<QString>& titles)
{
    for (const FrameInfo& frame : document.frames) {
        titles.push_back(frame.document ? frame.document->title.simplified() : QString());
        if (frame.document)
            addFrameTitles(*frame.document, titles);
    }
}
} // namespace

AccessibleTreeBuilder::AccessibleTreeBuilder(AccessibleAccess access, QObject* parent)
    : QObject(parent), m_access(access)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryDelayMs);
    connect(&m_retry, &QTimer::timeout, this, &AccessibleTreeBuilder::start);
    m_watch.setSingleShot(true);
    m_watch.setInterval(kWatchIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, &AccessibleTreeBuilder::start);
}

AccessibleTreeBuilder::~AccessibleTreeBuilder() = default;

void AccessibleTreeBuilder::build(const DocumentSnapshot& snapshot, bool searchPending)
{
    cancel();
    m_snapshot = snapshot;
    m_searchPending = searchPending;
    m_watching.invalidate();
    start();
}

void AccessibleTreeBuilder::cancel()
{
    m_retry.stop();
    m_watch.stop();
    m_asking.reset();
}

bool AccessibleTreeBuilder::isBuilding() const
{
    return m_asking || m_retry.isActive() || m_watch.isActive();
}

void AccessibleTreeBuilder::start()
{
    m_asking = std::make_unique<QObject>();
    m_access.documents(kOpenedBelowRoots, m_asking.get(),
                       [this](std::vector<AccessibleNode> documents) { finish(std::move(documents)); });
}

void AccessibleTreeBuilder::finish(std::vector<AccessibleNode> documents)
{
    m_asking.reset();
    auto context = std::make_shared<AccessibleItemContext>(m_access, m_pictureNames);

    const bool stillArriving = arriving(documents);
    AccessibleTreePlan plan;
    bool rootWithoutChildren = documents.empty();
    for (AccessibleNode& root : documents) {
        rootWithoutChildren = rootWithoutChildren || !root.hasChildren;
        plan.roots.push_back(std::make_shared<AccessibleItem>(std::move(root), context, true));
    }
    // A page without a document still shows a root, one that reads empty.
    if (plan.roots.empty())
        plan.roots.push_back(std::make_shared<AccessibleItem>(AccessibleNode{}, context, true));
    plan.selectedRoot = 0;

    bool again = false;
    if (rootWithoutChildren && m_retries < kRetriesInARow) {
        ++m_retries;
        m_retry.start();
        again = true;
    } else {
        m_retries = 0;
        if (stillArriving) {
            if (!m_watching.isValid())
                m_watching.start();
            m_watch.start();
            again = true;
        }
    }
    if (!again && m_watching.isValid())
        m_watching.invalidate();
    plan.final = !again;
    plan.jumpToFirstResult = m_searchPending;
    if (plan.final)
        m_searchPending = false;
    emit built(plan);
}

bool AccessibleTreeBuilder::arriving(const std::vector<AccessibleNode>& documents) const
{
    // Past the watch's limit the tree is taken as it is.
    if (m_watching.isValid() && m_watching.elapsed() > kWatchLimitMs)
        return false;
    if (std::any_of(documents.begin(), documents.end(), [](const AccessibleNode& d) {
            return AccessibleAccess::hasState(d.state, AccessibleRoles::State::kBusy);
        }))
        return true;
    if (!m_snapshot.valid || documents.empty())
        return false;
    // The tree may still show the document before the one that was read.
    const AccessibleNode& top = documents.front();
    if (top.name.simplified() != m_snapshot.title.simplified())
        return true;
    if (!top.hasChildren && !m_snapshot.bodyText.trimmed().isEmpty())
        return true;
    return frameUnnamed(documents);
}

bool AccessibleTreeBuilder::frameUnnamed(const std::vector<AccessibleNode>& documents) const
{
    // A frame's document often comes, and is named, a little after the top
    // document's tree. With fewer roots than frames the reading found a
    // title in, some are still to come (a frame of another site, which the
    // reading cannot read, is not waited for: such frames are often
    // hidden). With as many roots as frames, each root is matched with its
    // frame; otherwise a root still unnamed whose frame has a title waits
    // for it.
    std::vector<QString> titles{m_snapshot.title.simplified()};
    addFrameTitles(m_snapshot, titles);
    const auto named = std::count_if(titles.begin() + 1, titles.end(),
                                     [](const QString& title) { return !title.isEmpty(); });
    if (documents.size() < size_t(named) + 1)
        return true;
    const bool matched = titles.size() == documents.size();
    for (size_t i = 1; i < documents.size() && i < titles.size(); ++i) {
        if (titles[i].isEmpty())
            continue;
        const QString name = documents[i].name.simplified();
        if (name.isEmpty() || (matched && name != titles[i]))
            return true;
    }
    return false;
}
