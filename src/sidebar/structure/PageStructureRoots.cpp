/*
 * Builds the side bar's two page trees when asked and gives unnamed links and buttons the text
 * read from their pictures. The structure tree's items point into a private copy of the snapshot,
 * so a rename edits that copy and shows when labels are next read. Names known already are applied
 * while a tree is built; later ones come through the two public methods, which reach the trees by
 * weak pointers and relabel only when the content concerned is on show.
 */
#include "sidebar/structure/PageStructureRoots.h"

#include "sidebar/SideBar.h"
#include "sidebar/structure/PageElementsItem.h"
#include "sidebar/structure/PageStructureItem.h"

#include <utility>

namespace {
bool nameLink(DocumentSnapshot& page, int link, const QString& text)
{
    // A negative index, one past the last link, or an empty text changes nothing.
    if (link < 0 || link >= page.links.size() || text.isEmpty())
        return false;
    ElementInfo& named = page.links[link];
    // A link the page names keeps its own name.
    if (!named.innerText.trimmed().isEmpty() && !named.nameFromImage)
        return false;
    named.innerText = text;
    // The mark lets a later reading replace this text, which the test above would otherwise keep
    // as the page's own.
    named.nameFromImage = true;
    return true;
}
// The form elements with this id, a button the page gives no name of its
// own, take the picture's text.
bool nameButton(DocumentSnapshot& page, const QString& id, const QString& text)
{
    bool named = false;
    for (FormInfo& form : page.forms) {
        for (ElementInfo& element : form.elements) {
            if (element.id != id || text.isEmpty()
                || (!element.innerText.trimmed().isEmpty() && !element.nameFromImage))
                continue;
            element.innerText = text;
            element.nameFromImage = true;
            named = true;
        }
    }
    return named;
}
} // namespace

PageStructureRoots::PageStructureRoots(SideBar& sideBar, ImageNames imageNames, ButtonNames buttonNames)
    : m_sideBar(sideBar), m_imageNames(std::move(imageNames)), m_buttonNames(std::move(buttonNames))
{
    // Both makers capture this, so the object must live as long as the side bar may call them.
    m_sideBar.setPageRootMaker(SideBarContent::HeadingsAndLandmarks, [this](const DocumentSnapshot& page) {
        // An unset source means no names; calling an empty std::function would throw.
        const QHash<QString, QString> buttons = m_buttonNames ? m_buttonNames() : QHash<QString, QString>();
        TreeItemPtr root = PageElementsItem::forElements(page.elements);
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
            PageElementsItem::nameFromImage(root, it.key(), it.value());
        m_elementsShown = root;
        return root;
    });
    m_sideBar.setPageRootMaker(SideBarContent::PageStructure, [this](const DocumentSnapshot& page) {
        auto shown = std::make_shared<DocumentSnapshot>(page);
        // The items point into the copy's own links, which a name read
        // later changes in place.
        shown->links.detach();
        // Looping over the non-const list detaches forms itself as well, so both levels belong to
        // the copy before pointers into it are handed out.
        for (FormInfo& form : shown->forms)
            form.elements.detach();
        const QHash<int, QString> names = m_imageNames ? m_imageNames() : QHash<int, QString>();
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            nameLink(*shown, it.key(), it.value());
        const QHash<QString, QString> buttons = m_buttonNames ? m_buttonNames() : QHash<QString, QString>();
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
            nameButton(*shown, it.key(), it.value());
        // Must come before the move below, which leaves shown null.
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

void PageStructureRoots::nameButtonFromImage(const QString& id, const QString& text)
{
    bool relabel = false;
    if (const std::shared_ptr<DocumentSnapshot> shown = m_shown.lock())
        relabel = nameButton(*shown, id, text) && m_sideBar.content() == SideBarContent::PageStructure;
    // relabel stands last in the expression so that a true value from above cannot short-circuit
    // the naming in this tree.
    if (const TreeItemPtr root = m_elementsShown.lock())
        relabel = (PageElementsItem::nameFromImage(root, id, text)
                   && m_sideBar.content() == SideBarContent::HeadingsAndLandmarks) || relabel;
    if (relabel)
        m_sideBar.relabelNodes();
}
