#include "sidebar/AccessibilityBrowser.h"

#include "sidebar/AccessibleAccess.h"
#include "sidebar/AccessibleItem.h"
#include "sidebar/AccessibleTreeBuilder.h"
#include "sidebar/SideBar.h"

#include <QAccessible>
#include <QWebEngineView>

namespace {
// The engine's accessibility switch serves the whole process: every window's
// Accessibility Browser that wants the tree counts here, and the last one to
// let go switches it off.
int& requesters()
{
    static int count = 0;
    return count;
}
} // namespace

AccessibilityBrowser::AccessibilityBrowser(SideBar& sideBar, QWebEngineView& view,
                                           SearchFlag searchFlag, QObject* parent)
    : QObject(parent), m_sideBar(sideBar), m_view(&view), m_searchFlag(std::move(searchFlag)),
      m_builder(std::make_unique<AccessibleTreeBuilder>())
{
    connect(m_builder.get(), &AccessibleTreeBuilder::built, this, &AccessibilityBrowser::show);
    connect(&m_sideBar, &SideBar::contentChosen, this, &AccessibilityBrowser::onContentChosen);
    m_sideBar.setPageBuilder(SideBarContent::AccessibilityBrowser,
                             [this](const DocumentSnapshot& page) { build(page); });
    m_sideBar.setOpener(SideBarContent::AccessibilityBrowser,
                        [](const TreeItemPtr& item, const QString&) {
                            const auto element = std::dynamic_pointer_cast<AccessibleItem>(item);
                            if (!element)
                                return;
                            AccessibleAccess::select(element->element(),
                                                     AccessibleAccess::SelectFlag::TakeFocus);
                            AccessibleAccess::doDefaultAction(element->element());
                        });
    // The engine's tree is off while a page loads: kept up to date through
    // a load it slows the load down two to three times. It is asked for
    // again as the load ends, so that the engine builds it while the page
    // is read.
    connect(&view, &QWebEngineView::loadStarted, this, [this] { requestEngineTree(false); });
    connect(&view, &QWebEngineView::loadFinished, this, [this] {
        if (m_sideBar.content() == SideBarContent::AccessibilityBrowser)
            requestEngineTree(true);
    });
}

AccessibilityBrowser::~AccessibilityBrowser()
{
    m_builder->cancel();
    requestEngineTree(false);
}

bool AccessibilityBrowser::isBuilding() const
{
    return m_builder->isBuilding();
}

void AccessibilityBrowser::onContentChosen(SideBarContent content)
{
    m_builder->cancel();
    requestEngineTree(content == SideBarContent::AccessibilityBrowser);
}

void AccessibilityBrowser::build(const DocumentSnapshot& page)
{
    requestEngineTree(true);
    m_title = page.valid ? page.title.simplified() : QString();
    m_shown = false;
    const bool search = m_searchFlag && m_searchFlag();
    m_builder->build(m_view, page, search);
}

void AccessibilityBrowser::show(const AccessibleTreePlan& plan)
{
    if (plan.roots.empty())
        return;
    // A tree that still shows the page before waits for the rebuild that
    // follows; a last plan is shown whatever it holds.
    if (!plan.final && !m_shown && !m_title.isEmpty()) {
        const auto top = std::dynamic_pointer_cast<AccessibleItem>(plan.roots.front());
        if (top && AccessibleAccess::name(top->element()).simplified() != m_title)
            return;
    }
    SideBar::Roots roots;
    roots.items = plan.roots;
    roots.expandedLevels = plan.expandedLevels;
    roots.selected = qMax(plan.selectedRoot, 0);
    roots.firstResult = plan.jumpToFirstResult;
    roots.replacing = m_shown;
    m_shown = true;
    m_sideBar.showRoots(roots);
}

void AccessibilityBrowser::requestEngineTree(bool wanted)
{
    if (wanted == m_requested)
        return;
    m_requested = wanted;
    int& count = requesters();
    count += wanted ? 1 : -1;
    if (wanted && count == 1)
        QAccessible::setActive(true);
    // The desktop's screen reader (an active accessibility bridge) keeps the
    // engine's tree on: it is never taken away from it.
    else if (!wanted && count == 0 && !QAccessible::isActive())
        QAccessible::setActive(false);
}
