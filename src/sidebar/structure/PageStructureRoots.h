#pragma once

class SideBar;

// Gives the side bar its two page contents built from the reading's
// snapshot: the page's headings and landmarks, and its structure (links,
// frames, anchors and forms).
namespace PageStructureRoots {
void install(SideBar& sideBar);
}
