#pragma once
// Small tree items for the side-bar tests: a label, a tag, children given up
// front, and a count of how often they were asked for.
#include "TestPrinting.h"
#include "sidebar/TreeItem.h"

#include <QString>
#include <functional>
#include <memory>
#include <ostream>

class FakeItem : public TreeItem {
public:
    explicit FakeItem(QString label, QString tag = {}, bool expandable = false)
        : m_label(std::move(label)), m_tag(std::move(tag)), m_expandable(expandable)
    {
    }

    QString label() const override { return m_label; }
    QString itemData() const override { return m_tag; }
    int iconIndex() const override { return m_icon; }
    QIcon icon() const override { return m_ownIcon; }
    bool hasChildren() const override { return m_expandable; }
    TreeItemList children() override
    {
        ++childrenCalls;
        if (whileListing)
            whileListing();
        return m_children;
    }
    std::optional<TreeItemRefusal> remove() override
    {
        ++removeCalls;
        if (agreesToGo)
            return std::nullopt;
        return TreeItem::remove();
    }

    FakeItem& add(std::shared_ptr<FakeItem> child)
    {
        m_children.push_back(child);
        m_expandable = true;
        return *this;
    }
    void setIconIndex(int index) { m_icon = index; }
    void setOwnIcon(const QIcon& icon) { m_ownIcon = icon; }

    int childrenCalls = 0;
    int removeCalls = 0;
    bool agreesToGo = false;
    // Runs inside children(), as an item that lets events run would.
    std::function<void()> whileListing;

private:
    QString m_label;
    QString m_tag;
    bool m_expandable;
    int m_icon = 0;
    QIcon m_ownIcon;
    TreeItemList m_children;
};

inline std::shared_ptr<FakeItem> fake(const QString& label, const QString& tag = {},
                                      bool expandable = false)
{
    return std::make_shared<FakeItem>(label, tag, expandable);
}
