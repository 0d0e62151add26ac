#pragma once
#include "sidebar/AccessibleElement.h"
#include "sidebar/AccessibleTreeScan.h"
#include "sidebar/LinkAddressBook.h"
#include "sidebar/TreeItem.h"

#include <QElapsedTimer>
#include <memory>
#include <optional>

// What the items of one tree share: the link addresses, and the children the
// build's walk already listed, which the first expansions use instead of
// listing again while they are fresh.
struct AccessibleItemContext {
    // How long listed children stand for the page as it is.
    static constexpr qint64 kListingsFreshMs = 5000;

    LinkAddressBook links;
    AccessibleTreeScan::Listings listings;
    QElapsedTimer listedAt;

    // The listed children of an element, taken once; no value when there are
    // none or they are stale.
    std::optional<std::vector<AccessibleElement>> takeListing(QAccessible::Id parent);
};

// One accessible element as a side-bar node. Everything it shows is read
// once, when it is made; its children are read at its first expansion.
//
// Its label: an unnamed element reads as its role's name, followed for a
// link or page text by ", " and its value; a named element as its name, a
// space and its role's name; named page text as its text alone. Its tag is
// its value (a link's address).
class AccessibleItem : public TreeItem {
public:
    explicit AccessibleItem(const AccessibleElement& element,
                            std::shared_ptr<AccessibleItemContext> context = {},
                            bool showInvisible = false);

    AccessibleElement element() const { return m_element; }
    std::optional<quint32> state() const { return m_state; }
    int role() const { return m_role; }
    QString value() const { return m_value; }
    // Whether children with the invisible state are listed too; children
    // inherit it.
    bool showInvisible() const { return m_showInvisible; }
    void setShowInvisible(bool show) { m_showInvisible = show; }

    QString label() const override { return m_label; }
    QString itemData() const override { return m_value; }
    int iconIndex() const override { return 1; }
    bool hasChildren() const override { return m_hasChildren; }
    TreeItemList children() override;
    std::optional<TreeItemRefusal> rename(const QString& newLabel) override;

    // The label of an element with that name, role and value.
    static QString labelFor(const QString& name, int role, const QString& value);

private:
    AccessibleElement m_element;
    std::shared_ptr<AccessibleItemContext> m_context;
    std::optional<quint32> m_state;
    int m_role = 0;
    QString m_label;
    QString m_value;
    bool m_hasChildren = false;
    bool m_showInvisible = false;
};
