#pragma once
#include "sidebar/Folders.h"

#include <QDateTime>
#include <QPointer>

#include <functional>

class HistoryDatabase;

// The history seen as a tree: the root holds a folder for each day or week
// with visits (HistorySpan), each of those a folder for each site visited
// then, by host name, and each site its pages, newest first. A page's label
// is its title, or its address when it had none; its tag is its address.
// A local file's pages go into the site folder "Local files".
class HistoryFolders : public Folders {
public:
    using Clock = std::function<QDate()>;

    // clock gives today's date; the default is the system's.
    explicit HistoryFolders(HistoryDatabase* database, Clock clock = {});

    FolderEntry root() override;
    std::vector<FolderEntry> list(const FolderEntry& folder, const FolderFilters& filters) override;
    std::optional<QUrl> address(const FolderEntry& entry) const override;

private:
    std::vector<FolderEntry> spans(const FolderFilters& filters);
    std::vector<FolderEntry> sites(const FolderEntry& span, const FolderFilters& filters);
    std::vector<FolderEntry> pages(const FolderEntry& site, const FolderFilters& filters);

    QPointer<HistoryDatabase> m_database;
    Clock m_clock;
};
