/*
 * Puts the engine's accessibility tree behind one kind of side-bar content. The constructor
 * registers a page builder and an opener with the side bar; the channel, the access object and the
 * tree builder are created together by open(), when the content is first chosen or built. A page
 * snapshot then passes through build() to the builder, whose built signal brings plans to show(),
 * which hands them to the side bar as roots. m_title and m_shown, set anew by each build, decide
 * whether a plan that is not final is held back.
 */
#include "sidebar/accessibility/AccessibilityBrowser.h"

#include "platform/web/DevToolsChannel.h"
#include "sidebar/accessibility/AccessibleAccess.h"
#include "sidebar/accessibility/AccessibleItem.h"
#include "sidebar/accessibility/AccessibleTreeBuilder.h"
#include "sidebar/SideBar.h"

#include <QWebEngineView>

AccessibilityBrowser::AccessibilityBrowser(SideBar& sideBar, QWebEngineView& view,
                                           SearchFlag searchFlag, QObject* parent)
    : QObject(parent), m_sideBar(sideBar), m_view(&view), m_searchFlag(std::move(searchFlag))
{
    connect(&m_sideBar, &SideBar::contentChosen, this, &AccessibilityBrowser::onContentChosen);
    m_sideBar.setPageBuilder(SideBarContent::AccessibilityBrowser,
                             [this](const DocumentSnapshot& page) { build(page); });
    m_sideBar.setOpener(SideBarContent::AccessibilityBrowser,
                        [this](const TreeItemPtr& item, const QString&) {
                            const auto element = std::dynamic_pointer_cast<AccessibleItem>(item);
                            // An item of another type casts to null, and m_access stays null until
                            // open() has run.
                            if (!element || !m_access)
                                return;
                            m_access->select(element->element(), AccessibleAccess::SelectFlag::TakeFocus);
                            m_access->doDefaultAction(element->element());
                        });
    connect(&view, &QWebEngineView::loadStarted, this, &AccessibilityBrowser::releaseEngineTree);
    // The content may have been chosen before the connection above existed, so no signal would
    // tell of it.
    if (m_sideBar.content() == SideBarContent::AccessibilityBrowser)
        open();
}

AccessibilityBrowser::~AccessibilityBrowser()
{
    if (m_builder)
        m_builder->cancel();
}

bool AccessibilityBrowser::isBuilding() const
{
    return m_builder && m_builder->isBuilding();
}

void AccessibilityBrowser::open()
{
    // m_channel stands for all three objects, since they are only ever made together; a repeated
    // call changes nothing.
    if (m_channel || !m_view)
        return;
    // Each object is built on the one before. AccessibleAccess keeps a reference to the channel,
    // so the channel must outlive it; the members' declaration order sees to that on destruction.
    m_channel = std::make_unique<DevToolsChannel>(*m_view->page());
    m_access = std::make_unique<AccessibleAccess>(*m_channel, *m_view);
    m_builder = std::make_unique<AccessibleTreeBuilder>(*m_access);
    // Names set before the first open were only stored, so they are passed on here.
    m_builder->setPictureNames(m_pictureNames);
    connect(m_builder.get(), &AccessibleTreeBuilder::built, this, &AccessibilityBrowser::show);
}

void AccessibilityBrowser::setPictureNames(PictureNames names)
{
    m_pictureNames = std::move(names);
    if (m_builder)
        m_builder->setPictureNames(m_pictureNames);
}

void AccessibilityBrowser::picturesNamed()
{
    if (m_sideBar.content() == SideBarContent::AccessibilityBrowser)
        m_sideBar.relabelNodes();
}

void AccessibilityBrowser::onContentChosen(SideBarContent content)
{
    if (m_builder)
        m_builder->cancel();
    if (content == SideBarContent::AccessibilityBrowser)
        open();
    else
        releaseEngineTree();
}

void AccessibilityBrowser::releaseEngineTree()
{
    if (m_channel)
        m_channel->call(QStringLiteral("Accessibility.disable"), {}, {});
}

void AccessibilityBrowser::build(const DocumentSnapshot& page)
{
    open();
    m_title = page.valid ? page.title.simplified() : QString();
    m_shown = false;
    // Asked once per build, because asking uses the answer up.
    const bool search = m_searchFlag && m_searchFlag();
    m_builder->build(page, search);
}

void AccessibilityBrowser::show(const AccessibleTreePlan& plan)
{
    if (plan.roots.empty())
        return;
    // A tree that still shows the page before waits for the rebuild that
    // follows; a last plan is shown whatever it holds.
    if (!plan.final && !m_shown && !m_title.isEmpty()) {
        // With m_title "News", a first root named "Mail" is held back; with an empty title nothing
        // is compared.
        const auto top = std::dynamic_pointer_cast<AccessibleItem>(plan.roots.front());
        if (top && top->name().simplified() != m_title)
            return;
    }
    SideBar::Roots roots;
    roots.items = plan.roots;
    roots.expandedLevels = plan.expandedLevels;
    roots.selected = qMax(plan.selectedRoot, 0);
    roots.firstResult = plan.jumpToFirstResult;
    // Read before m_shown is set: false for the first plan of a build, true for the later ones.
    roots.replacing = m_shown;
    m_shown = true;
    m_sideBar.showRoots(roots);
}
