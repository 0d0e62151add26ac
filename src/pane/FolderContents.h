#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class FolderIcons;
class HistoryDatabase;
class QTreeWidget;
class SideBar;

// The side bar's Favorites and History: the Favorites folder on disk and the
// history database shown as lazy trees, and what opening their nodes does.
// A shortcut, a saved page or a visited page opens its address; a folder
// opens nothing and shows its content instead. One picture cache serves
// every build for as long as the pane lives.
class FolderContents : public QObject {
    Q_OBJECT
public:
    FolderContents(SideBar& sideBar, QTreeWidget& tree, QString favorites,
                   QObject* parent = nullptr);
    ~FolderContents() override;

    // The history the History tree shows; none shows an empty tree. While
    // History is shown, clearing the history empties the tree at once.
    void setHistory(HistoryDatabase* history);
    HistoryDatabase* history() const { return m_history; }
    const QString& favorites() const { return m_favorites; }

signals:
    // A node asked to open this address; the page is to be read after it.
    void openRequested(const QUrl& address);
    // A node that is no folder opens nothing, for this reason.
    void openRefused(const QString& why);

private:
    SideBar& m_sideBar;
    QTreeWidget& m_tree;
    QString m_favorites;
    QPointer<HistoryDatabase> m_history;
    std::shared_ptr<FolderIcons> m_icons;
};
