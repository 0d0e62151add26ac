#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "sidebar/TreeItem.h"

#include <memory>

// One part of a loaded page as a side-bar node: the document, its groups of
// links, frames, anchors and forms with their counts, and their members. A
// frame opens into its own document's groups, a form into its elements.
// Everything comes from the page snapshot the reading took; a node's label,
// tag and expandability are fixed when it is made (a link's label follows
// its snapshot entry, which its picture's text may name later), and its children are made
// only when it is first expanded. Links and anchors carry their address as
// their tag.
class PageStructureItem : public TreeItem {
public:
    // The kind number is also the item's image index.
    enum class Kind {
        Document = 1,
        Links = 2,
        Link = 3,
        Frames = 4,
        Frame = 5,
        Anchors = 6,
        Anchor = 7,
        Forms = 8,
        Form = 9,
        FormElement = 10,
    };

    // The root of a page's structure: its document.
    static std::shared_ptr<PageStructureItem> forDocument(std::shared_ptr<const DocumentSnapshot> page);

    Kind kind() const { return m_kind; }

    QString label() const override;
    QString itemData() const override { return m_target; }
    int iconIndex() const override { return int(m_kind); }
    bool hasChildren() const override { return m_expandable; }
    TreeItemList children() override;

    // What the item stands for; only the member of its kind is set.
    struct Part {
        const DocumentSnapshot* document = nullptr;   // Document, the groups, a readable Frame
        const ElementInfo* element = nullptr;         // Link, Anchor, FormElement
        const FormInfo* form = nullptr;               // Form
    };
    // Use forDocument; the page keeps every part alive.
    PageStructureItem(std::shared_ptr<const DocumentSnapshot> page, Kind kind, Part part);

private:
    std::shared_ptr<PageStructureItem> make(Kind kind, Part part) const;

    std::shared_ptr<const DocumentSnapshot> m_page;
    Kind m_kind;
    Part m_part;
    QString m_label;
    QString m_target;
    bool m_expandable = false;
};
