#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class SideBar;

// Gives the side bar its two page contents built from the reading's
// snapshot: the page's headings and landmarks, and its structure (links,
// frames, anchors and forms). The structure names the page's links that
// have no name by the text read out of their pictures, also when that text
// comes after the tree was shown.
class PageStructureRoots {
public:
    // The names read out of pictures so far, by the page's link index.
    using ImageNames = std::function<QHash<int, QString>()>;

    PageStructureRoots(SideBar& sideBar, ImageNames imageNames);

    // The page's link at this index is named by its picture's text: the
    // structure shown says it from now on.
    void nameLinkFromImage(int link, const QString& text);

private:
    SideBar& m_sideBar;
    ImageNames m_imageNames;
    std::weak_ptr<DocumentSnapshot> m_shown;   // the structure's own copy of the page
};
