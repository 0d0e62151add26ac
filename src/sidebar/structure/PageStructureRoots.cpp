#include "sidebar/structure/PageStructureRoots.h"

#include "sidebar/SideBar.h"
#include "sidebar/structure/PageElementsItem.h"
#include "sidebar/structure/PageStructureItem.h"

#include <utility>

namespace {
bool nameLink(DocumentSnapshot& page, int link, const QString& text)
{
    if (link < 0 || link >= page.links.size() || text.isEmpty())
        return false;
    ElementInfo& named = page.links[link];
    // A link the page names keeps its own name.
    if (!named.innerText.trimmed().isEmpty() && !named.nameFromImage)
        return false;
    named.innerText = text;
    named.nameFromImage = true;
    return true;
}
} // namespace

PageStructureRoots::PageStructureRoots(SideBar& sideBar, ImageNames imageNames)
    : m_sideBar(sideBar), m_imageNames(std::move(imageNames))
{
    m_sideBar.setPageRootMaker(SideBarContent::HeadingsAndLandmarks, [](const DocumentSnapshot& page) {
        return PageElementsItem::forElements(page.elements);
    });
    m_sideBar.setPageRootMaker(SideBarContent::PageStructure, [this](const DocumentSnapshot& page) {
        auto shown = std::make_shared<DocumentSnapshot>(page);
        // The items point into the copy's own links, which a name read
        // later changes in place.
        shown->links.detach();
        const QHash<int, QString> names = m_imageNames ? m_imageNames() : QHash<int, QString>();
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            nameLink(*shown, it.key(), it.value());
        m_shown = shown;
        return PageStructureItem::forDocument(std::move(shown));
    });
}

void PageStructureRoots::nameLinkFromImage(int link, const QString& text)
{
    const std::shared_ptr<DocumentSnapshot> shown = m_shown.lock();
    if (shown && m_sideBar.content() == SideBarContent::PageStructure && nameLink(*shown, link, text))
        m_sideBar.relabelNodes();
}
