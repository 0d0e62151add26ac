#include "sidebar/structure/PageElementsItem.h"

#include "platform/web/RoleWords.h"

#include <QCoreApplication>

#include <vector>

// The nodes of the whole tree, made once per page; items only point into it.
struct PageElementsItem::Outline {
    struct Node {
        QString label;
        int element = -1;          // index in the element map; -1 for a group
        std::vector<int> children; // node numbers
    };
    std::vector<Node> nodes;       // 0 is the root
    QVector<PageElement> elements; // the element map the nodes name
};

namespace {
// This file's texts in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PageElementsItem)
};

using Kind = PageElement::Kind;

QString landmarkLabel(const PageElement& e)
{
    const QString what = RoleWords::landmark(e.role);
    return e.name.isEmpty() ? what : Texts::tr("%1, %2").arg(what, e.name);
}
// A field named, then what it is and its state: "Keep me, check box,
// checked"; a button named by its picture's text says so last.
QString fieldLabel(const PageElement& e)
{
    const QString what = RoleWords::of(e);
    const QString name = e.name.simplified();
    if (e.nameFromImage && !name.isEmpty())
        return Texts::tr("%1, %2, text from image").arg(name, what);
    return name.isEmpty() ? what : what.isEmpty() ? name : Texts::tr("%1, %2").arg(name, what);
}
} // namespace

TreeItemPtr PageElementsItem::forElements(const QVector<PageElement>& elements)
{
    auto outline = std::make_shared<Outline>();
    outline->elements = elements;
    auto& nodes = outline->nodes;
    nodes.push_back({QCoreApplication::translate("MainMenu", "Headings and Landmarks"), -1, {}});
    nodes.push_back({Texts::tr("Headings"), -1, {}});
    nodes.push_back({Texts::tr("Landmarks"), -1, {}});
    nodes.push_back({Texts::tr("Form Fields and Buttons"), -1, {}});
    const int headings = 1, landmarks = 2, fields = 3;
    // Open headings from the top level down: (level, node).
    std::vector<std::pair<int, int>> open;
    for (int i = 0; i < elements.size(); ++i) {
        const PageElement& e = elements.at(i);
        if (e.kind == Kind::Heading) {
            while (!open.empty() && open.back().first >= e.detail)
                open.pop_back();
            const int parent = open.empty() ? headings : open.back().second;
            // Named, then what it is: "Deltas, heading level 2".
            const QString what = Texts::tr("heading level %1").arg(e.detail);
            nodes.push_back({e.name.isEmpty() ? what : Texts::tr("%1, %2").arg(e.name, what), i, {}});
            const int node = int(nodes.size()) - 1;
            nodes[parent].children.push_back(node);
            open.emplace_back(e.detail, node);
        } else if (e.kind == Kind::Landmark) {
            nodes.push_back({landmarkLabel(e), i, {}});
            nodes[landmarks].children.push_back(int(nodes.size()) - 1);
        } else if (e.kind == Kind::Field) {
            const QString label = fieldLabel(e);
            if (label.isEmpty())
                continue;   // nothing to call it by
            nodes.push_back({label, i, {}});
            nodes[fields].children.push_back(int(nodes.size()) - 1);
        }
    }
    if (!nodes[headings].children.empty())
        nodes[0].children.push_back(headings);
    if (!nodes[landmarks].children.empty())
        nodes[0].children.push_back(landmarks);
    if (!nodes[fields].children.empty())
        nodes[0].children.push_back(fields);
    return std::make_shared<PageElementsItem>(outline, 0);
}

bool PageElementsItem::nameFromImage(const TreeItemPtr& root, const QString& id, const QString& text)
{
    auto* item = dynamic_cast<PageElementsItem*>(root.get());
    if (!item)
        return false;
    // The items share the outline; it is theirs to read only, and changes
    // here in one step on the interface thread.
    auto outline = std::const_pointer_cast<Outline>(item->m_outline);
    if (!PageElements::nameFromImage(outline->elements, Kind::Field, id, text))
        return false;
    for (Outline::Node& node : outline->nodes) {
        if (node.element >= 0 && node.element < outline->elements.size()
            && outline->elements.at(node.element).id == id)
            node.label = fieldLabel(outline->elements.at(node.element));
    }
    return true;
}

int PageElementsItem::elementIndex(const QString& tag)
{
    bool ok = false;
    const int index = tag.toInt(&ok);
    return ok ? index : -1;
}

PageElementsItem::PageElementsItem(std::shared_ptr<const Outline> outline, int node)
    : m_outline(std::move(outline)), m_node(node)
{
}

QString PageElementsItem::label() const
{
    return m_outline->nodes.at(size_t(m_node)).label;
}

QString PageElementsItem::itemData() const
{
    const int element = m_outline->nodes.at(size_t(m_node)).element;
    return element < 0 ? QString() : QString::number(element);
}

bool PageElementsItem::hasChildren() const
{
    return !m_outline->nodes.at(size_t(m_node)).children.empty();
}

TreeItemList PageElementsItem::children()
{
    TreeItemList out;
    for (int child : m_outline->nodes.at(size_t(m_node)).children)
        out.push_back(std::make_shared<PageElementsItem>(m_outline, child));
    return out;
}
