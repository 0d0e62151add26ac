#pragma once
#include "sidebar/Folders.h"
#include "sidebar/TreeItem.h"

#include <memory>

class FolderIcons;

// A side-bar node for an entry of Favorites or History: a folder, a saved
// page, a shortcut, a day, a site or a visited page. Its children are listed
// from its source only when the tree first expands it, with the filters it
// passes down to them.
class FolderItem : public TreeItem {
public:
    FolderItem(std::shared_ptr<Folders> folders, std::shared_ptr<FolderIcons> icons,
               FolderEntry entry, FolderFilters filters = {});

    // The root of a whole namespace.
    static std::shared_ptr<FolderItem> root(std::shared_ptr<Folders> folders,
                                            std::shared_ptr<FolderIcons> icons,
                                            FolderFilters filters = FolderFilters::everything());

    QString label() const override { return m_entry.name; }
    QString itemData() const override { return m_entry.path; }
    QIcon icon() const override;
    bool hasChildren() const override { return m_entry.hasChildren(); }
    TreeItemList children() override;

    // The description of the entry's type ("Internet shortcut", "folder").
    QString typeName() const;
    // What opening the node navigates to, or none.
    std::optional<QUrl> openAddress() const { return m_folders->address(m_entry); }
    // Why an entry that is no folder opens nothing.
    QString openRefusal() const { return m_folders->refusal(m_entry); }

    const FolderEntry& entry() const { return m_entry; }
    const FolderFilters& filters() const { return m_filters; }
    // The masks the children are listed by; both are first when second is
    // empty.
    void setFilters(FolderAttributes first, FolderAttributes second = {})
    {
        m_filters = FolderFilters::of(first, second);
    }

protected:
    QString errorSource() const override { return QStringLiteral("FolderItem"); }

private:
    std::shared_ptr<Folders> m_folders;
    std::shared_ptr<FolderIcons> m_icons;
    FolderEntry m_entry;
    FolderFilters m_filters;
};
