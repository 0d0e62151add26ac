/*
 * Joins one entry of a folder source to the side-bar tree. A node asks the shared source for its
 * children when children is called, and wraps each returned entry in a new node. Source, icon
 * cache and filters are handed down from the root, so a whole tree works on one source and one
 * cache.
 */
#include "sidebar/FolderItem.h"

#include "sidebar/FolderIcons.h"

FolderItem::FolderItem(std::shared_ptr<Folders> folders, std::shared_ptr<FolderIcons> icons,
                       FolderEntry entry, FolderFilters filters)
    : m_folders(std::move(folders)), m_icons(std::move(icons)), m_entry(std::move(entry)),
      m_filters(filters)
{
}

std::shared_ptr<FolderItem> FolderItem::root(std::shared_ptr<Folders> folders,
                                             std::shared_ptr<FolderIcons> icons,
                                             FolderFilters filters)
{
    // The entry is fetched before folders is moved into the new node, after which the pointer here
    // is empty.
    FolderEntry entry = folders->root();
    entry.attributes |= FolderAttribute::HasSubfolder;
    return std::make_shared<FolderItem>(std::move(folders), std::move(icons), std::move(entry),
                                        filters);
}

QIcon FolderItem::icon() const
{
    if (!m_icons)
        return {};
    // Other sources may keep an address or a date in path, which must not be taken for a file
    // name.
    const bool onDisk = m_entry.attributes.testFlag(FolderAttribute::FileSystem);
    return m_icons->icon(m_entry.mimeType, onDisk ? m_entry.path : QString());
}

QString FolderItem::typeName() const
{
    return m_icons ? m_icons->typeName(m_entry.mimeType) : QString();
}

TreeItemList FolderItem::children()
{
    TreeItemList items;
    if (!m_entry.isFolder() && !m_entry.hasChildren())
        return items;
    std::vector<FolderEntry> entries = m_folders->list(m_entry, m_filters);
    items.reserve(entries.size());
    for (FolderEntry& entry : entries)
        items.push_back(std::make_shared<FolderItem>(m_folders, m_icons, std::move(entry), m_filters));
    return items;
}
