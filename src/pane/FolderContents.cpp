#include "pane/FolderContents.h"

#include "sidebar/favorites/FileFolders.h"
#include "sidebar/FolderIcons.h"
#include "sidebar/FolderItem.h"
#include "sidebar/history/HistoryDatabase.h"
#include "sidebar/history/HistoryFolders.h"
#include "sidebar/SideBar.h"

#include <QTimer>
#include <QTreeWidget>

namespace {
// Longest wait for visits still being written before the History tree is
// read, so the page just read is in it.
constexpr int kHistoryFlushMs = 500;
}

FolderContents::FolderContents(SideBar& sideBar, QTreeWidget& tree, QString favorites,
                               QObject* parent)
    : QObject(parent), m_sideBar(sideBar), m_tree(tree), m_favorites(std::move(favorites)),
      m_icons(std::make_shared<FolderIcons>())
{
    m_sideBar.setRootMaker(SideBarContent::Favorites, [this]() -> TreeItemPtr {
        return FolderItem::root(std::make_shared<FileFolders>(m_favorites), m_icons);
    });
    m_sideBar.setRootMaker(SideBarContent::History, [this]() -> TreeItemPtr {
        if (!m_history)
            return nullptr;
        m_history->flush(kHistoryFlushMs);
        return FolderItem::root(std::make_shared<HistoryFolders>(m_history.data()), m_icons);
    });
    const auto opener = [this](const TreeItemPtr& item, const QString&) {
        const auto folderItem = std::dynamic_pointer_cast<FolderItem>(item);
        if (!folderItem)
            return;
        if (const std::optional<QUrl> address = folderItem->openAddress()) {
            emit openRequested(*address);
            return;
        }
        if (!folderItem->entry().isFolder()) {
            emit openRefused(folderItem->openRefusal());
            return;
        }
        // A folder opens onto its content. Expanding waits for the event
        // that asked to finish: a double click expands a closed folder by
        // itself and must not find it expanded twice over.
        QTreeWidgetItem* node = m_tree.currentItem();
        if (!node || node->isExpanded())
            return;
        QTimer::singleShot(0, this, [this, node] {
            if (m_tree.currentItem() == node && !node->isExpanded())
                node->setExpanded(true);
        });
    };
    m_sideBar.setOpener(SideBarContent::Favorites, opener);
    m_sideBar.setOpener(SideBarContent::History, opener);
}

FolderContents::~FolderContents() = default;

void FolderContents::setHistory(HistoryDatabase* history)
{
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
    m_history = history;
    if (!history)
        return;
    const auto rebuildShown = [this] {
        if (m_sideBar.content() == SideBarContent::History)
            m_sideBar.setContent(m_sideBar.position());
    };
    connect(history, &HistoryDatabase::cleared, this, rebuildShown);
    connect(history, &HistoryDatabase::replaced, this, rebuildShown);
}
