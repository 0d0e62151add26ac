#pragma once
#include "sidebar/Folders.h"

#include <QMimeDatabase>

// A folder of the file system seen as a tree: the Favorites folder with its
// subfolders, internet shortcuts, desktop links and saved pages. Each
// listing puts the folders first and then the files, each group by name
// without regard to letter case. Labels hide the ".url" and ".desktop" of
// shortcuts; names beginning with a dot (the desktop's own bookkeeping
// files) are not listed.
class FileFolders : public Folders {
public:
    explicit FileFolders(QString rootPath);

    FolderEntry root() override;
    std::vector<FolderEntry> list(const FolderEntry& folder, const FolderFilters& filters) override;
    std::optional<QUrl> address(const FolderEntry& entry) const override;
    QString refusal(const FolderEntry& entry) const override;

    const QString& rootPath() const { return m_rootPath; }

    // The label of a file or folder named fileName.
    static QString displayName(const QString& fileName, bool isFolder);

private:
    QString m_rootPath;
    QMimeDatabase m_mimeTypes;
};
