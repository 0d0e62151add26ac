#pragma once
#include <QCoreApplication>
#include <QFlags>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>
#include <vector>

// What an entry of a folder is, as bits that the side bar's listing filters
// test.
enum class FolderAttribute : quint32 {
    CanLink = 0x00000004,
    Link = 0x00010000,        // a shortcut to an address
    Folder = 0x20000000,
    FileSystem = 0x40000000,  // a real file or folder on disk
    HasSubfolder = 0x80000000 // a folder with something to list
};
Q_DECLARE_FLAGS(FolderAttributes, FolderAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(FolderAttributes)

// The two masks a folder's listing keeps its entries by: an entry passes
// when its attributes share a bit with each mask. The default keeps
// folders only; everything() keeps every folder, file and shortcut.
struct FolderFilters {
    FolderAttributes first = FolderAttribute::HasSubfolder | FolderAttribute::Folder;
    FolderAttributes second = FolderAttribute::Folder;

    // Both masks set to first when second is empty.
    static FolderFilters of(FolderAttributes first, FolderAttributes second = {})
    {
        return {first, second ? second : first};
    }
    static FolderFilters everything()
    {
        return of(FolderAttribute::HasSubfolder | FolderAttribute::FileSystem
                  | FolderAttribute::Folder | FolderAttribute::Link | FolderAttribute::CanLink);
    }
    bool passes(FolderAttributes attributes) const
    {
        const FolderAttributes asked = attributes & first;
        return (asked & first) && (asked & second);
    }
};

// One entry of a folder source: what the tree shows and what the source
// needs to find the entry again.
struct FolderEntry {
    QString name;                  // the label
    QString path;                  // the tag: a file path, an address, a date
    FolderAttributes attributes;
    QString mimeType;              // picks the picture and the type name
    QVariant location;             // the source's own handle (history spans)

    bool isFolder() const { return attributes.testFlag(FolderAttribute::Folder); }
    bool hasChildren() const { return attributes.testFlag(FolderAttribute::HasSubfolder); }
};

// A namespace the side bar shows as a tree of folders: the Favorites folder
// on disk, or the history database seen as day and site folders. Every call
// runs on the interface thread.
class Folders {
public:
    virtual ~Folders() = default;

    // The entry for the whole namespace, the tree's root; always shown as
    // expandable.
    virtual FolderEntry root() = 0;
    // The content of a folder entry that passes the filters, in display
    // order. A folder entry in it has HasSubfolder set when it holds
    // something the same filters pass, so a folder that would open onto
    // nothing is shown as a leaf.
    virtual std::vector<FolderEntry> list(const FolderEntry& folder,
                                          const FolderFilters& filters) = 0;
    // The address that opening the entry navigates to; none for a folder
    // and for anything that is neither a page nor a shortcut to a page.
    virtual std::optional<QUrl> address(const FolderEntry& entry) const = 0;
    // Why an entry that is no folder opens nothing, as the user is told.
    virtual QString refusal(const FolderEntry& entry) const
    {
        return QCoreApplication::translate("Folders", "Cannot open %1").arg(entry.name);
    }
};
