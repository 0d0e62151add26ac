#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "sidebar/TreeItem.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class SideBar;

// Gives the side bar its two page contents built from the reading's
// snapshot: the page's headings and landmarks, and its structure (links,
// frames, anchors and forms). The structure names the page's links that
// have no name by the text read out of their pictures, also when that text
// comes after the tree was shown; so are the buttons that have none, in
// both.
class PageStructureRoots {
public:
    // The names read out of pictures so far, by the page's link index.
    using ImageNames = std::function<QHash<int, QString>()>;
    // The buttons' names read out of pictures so far, by element id.
    using ButtonNames = std::function<QHash<QString, QString>()>;

    PageStructureRoots(SideBar& sideBar, ImageNames imageNames, ButtonNames buttonNames = {});

    // The page's link at this index is named by its picture's text: the
    // structure shown says it from now on.
    void nameLinkFromImage(int link, const QString& text);
    // The page's button with this element id is named by its picture's text.
    void nameButtonFromImage(const QString& id, const QString& text);

private:
    SideBar& m_sideBar;
    ImageNames m_imageNames;
    ButtonNames m_buttonNames;
    std::weak_ptr<DocumentSnapshot> m_shown;   // the structure's own copy of the page
    std::weak_ptr<TreeItem> m_elementsShown;   // the headings and landmarks' root
};
