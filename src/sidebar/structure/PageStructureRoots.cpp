#include "sidebar/structure/PageStructureRoots.h"

#include "sidebar/SideBar.h"
#include "sidebar/structure/PageElementsItem.h"
#include "sidebar/structure/PageStructureItem.h"

#include <memory>

void PageStructureRoots::install(SideBar& sideBar)
{
    sideBar.setPageRootMaker(SideBarContent::HeadingsAndLandmarks, [](const DocumentSnapshot& page) {
        return PageElementsItem::forElements(page.elements);
    });
    sideBar.setPageRootMaker(SideBarContent::PageStructure, [](const DocumentSnapshot& page) {
        return PageStructureItem::forDocument(std::make_shared<const DocumentSnapshot>(page));
    });
}
