#pragma once
#include "platform/web/PageElements.h"
#include "sidebar/TreeItem.h"

#include <QVector>
#include <memory>

// The page's headings and landmarks as side-bar nodes: under one root, the
// headings as a tree by level (a heading holds the deeper ones after it up
// to the next of its level or higher), the landmarks in page order, and the
// form fields and buttons in page order. An element's tag is its index in
// the page's element map.
class PageElementsItem : public TreeItem {
public:
    // The root, from the page's element map.
    static TreeItemPtr forElements(const QVector<PageElement>& elements);
    // The button with this element id, made by forElements under root, is
    // named by its picture's text ("SUBSCRIBE, button, text from image");
    // true when a node's label changed.
    static bool nameFromImage(const TreeItemPtr& root, const QString& id, const QString& text);

    // The index in the element map a node's tag names; -1 for a group node.
    static int elementIndex(const QString& tag);

    struct Outline;
    PageElementsItem(std::shared_ptr<const Outline> outline, int node);

    QString label() const override;
    QString itemData() const override;
    bool hasChildren() const override;
    TreeItemList children() override;

private:
    std::shared_ptr<const Outline> m_outline;
    int m_node;
};
