#pragma once

#include "sidebar/structure/PageElementsItem.h"

class SideBar;

// Gives the side bar its two page contents built from the reading's
// snapshot: the page's headings and landmarks, and its structure (links,
// frames, anchors and forms).
namespace PageStructureRoots {
// fieldWords: what a form field is called after its name.
void install(SideBar& sideBar, PageElementsItem::FieldWords fieldWords);
}
