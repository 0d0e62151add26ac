#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "sidebar/SideBarContent.h"
#include "sidebar/TreeItem.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class LazyTree;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The side bar's controller: which content the tree shows (Favorites,
// History, the page's structure, its accessible objects, or none with the
// panel hidden), the building of each tree, and what the user does in it:
// taking the focus, moving from node to node, Enter and double click to open
// a node, F1 for the value behind it, Escape to build the content anew.
// Everything it says is also to be written to the text pane; it reports both
// by signals, and an address to open likewise. The tree and the panel outlive it.
class SideBar : public QObject {
    Q_OBJECT
public:
    // Makes the root item of a folder content (Favorites, History).
    using RootMaker = std::function<TreeItemPtr()>;
    // Makes the root item of a page content from the page's snapshot.
    using PageRootMaker = std::function<TreeItemPtr(const DocumentSnapshot& page)>;
    // Starts building a page content's tree; it comes back through showRoots().
    using PageBuilder = std::function<void(const DocumentSnapshot& page)>;
    // Opens a node of a content: its item and its tag.
    using Opener = std::function<void(const TreeItemPtr& item, const QString& tag)>;
    // The address an internet shortcut file names; empty when it names none.
    using ShortcutReader = std::function<QString(const QString& path)>;

    SideBar(QTreeWidget& tree, QWidget& panel, QObject* parent = nullptr);
    ~SideBar() override;

    // Shows the content at this menu position; the choice has been checked
    // and stored. None hides the panel; the separator changes nothing but
    // the tree's pictures.
    void setContent(int position);
    int position() const { return m_position; }
    SideBarContent content() const { return SideBarContent(m_position); }

    // After a page reading, while a page content (Page Structure, the
    // Accessibility Browser) is shown: its tree anew, the first level listed.
    void refresh(const DocumentSnapshot& page);
    // The page's document changed after its reading (a script replaced its
    // content): Page Structure and Headings and Landmarks are read anew the
    // next time the user opens one of their nodes (freshPageWanted).
    void pageChanged();
    // The fresh snapshot freshPageWanted asked for: the tree anew on it, the
    // user kept where they were and the node they opened open.
    void refreshOpened(const DocumentSnapshot& page);
    // Shows a new tree on this root with its first level listed.
    // openLevels: the root, then each level below it, opened.
    void showRoot(const TreeItemPtr& root, int openLevels = 1);
    // Empties the tree; its items go with it.
    void clear();
    // The items' labels may have changed: the nodes listed show them anew,
    // in silence.
    void relabelNodes();

    // A tree of several roots, built after the page reading asked for it.
    struct Roots {
        TreeItemList items;
        int expandedLevels = 1;   // the roots, then each level below them
        int selected = 0;         // the root to select
        bool firstResult = false; // select the first search result instead
        // Follows an earlier tree of the same build: the user keeps the node
        // they moved to, and is told only what changed under them.
        bool replacing = false;
    };
    // Shows the roots: the levels opened, the node selected, nothing said by
    // the building; when the tree has the focus, the node it lands on is
    // named as the focus would name it.
    void showRoots(const Roots& roots);
    // Whether the tree waits for a page content's build.
    bool awaitingTree() const { return m_awaiting; }

    // Where a folder content's root comes from; without one the content
    // shows an empty tree.
    void setRootMaker(SideBarContent content, RootMaker maker);
    // The same for a page content (PageStructureRoots gives the page's own).
    void setPageRootMaker(SideBarContent content, PageRootMaker maker);
    // A page content built after the reading: refresh() empties the tree and
    // hands the page over; the tree says nothing until showRoots().
    void setPageBuilder(SideBarContent content, PageBuilder builder);
    // How a content's nodes open, in place of the built-in way (Favorites
    // by their shortcut or saved page, History and Page Structure by their
    // tag; the Accessibility Browser has none).
    void setOpener(SideBarContent content, Opener opener);
    void setShortcutReader(ShortcutReader reader);

    // Opens the current node, as Enter and a double click do.
    void openCurrent();

    LazyTree* lazyTree() const { return m_lazy.get(); }
    // Whether the tree shows the nodes' pictures (not for the page's trees).
    bool picturesShown() const { return m_pictures; }

    // What selecting a node says: its label, a space, "Opened" or "Closed"
    // when it has children (nothing for a leaf), and a line break.
    static QString nodeText(const QTreeWidgetItem& node);

signals:
    void speakRequested(const QString& text);
    void writeRequested(const QString& text);
    void openRequested(const QString& address);
    // A node of a page tree was opened after the page changed: a fresh
    // snapshot of the page is wanted for refreshOpened().
    void freshPageWanted();
    // Escape: the current content is to be chosen again.
    void rebuildRequested(int position);
    // A content was chosen (again); a build under way for another is void.
    void contentChosen(SideBarContent content);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void announce(const QString& text);
    // Names the tree as the focus does, once the menus have closed, if it
    // still has the focus then.
    void announceFocusOnceSettled();
    // Opens these nodes and, below them, levels - 1 levels more.
    void openLevelsFrom(QList<QTreeWidgetItem*> level, int levels);
    void announceFocus();
    void onCurrentChanged(QTreeWidgetItem* current);
    void onExpandedOrCollapsed(QTreeWidgetItem* node);
    void readTag();
    void setPictures(bool shown);
    void buildFolder(SideBarContent content);
    LazyTree& newTree();
    QTreeWidgetItem* nodeAtLabels(const QStringList& labels);

    QTreeWidget& m_tree;
    QWidget& m_panel;
    std::unique_ptr<LazyTree> m_lazy;
    int m_position = -1;
    bool m_pictures = true;
    // Set while the controller itself moves the current node: that is no
    // selection by the user and is not announced.
    bool m_quiet = false;
    std::map<SideBarContent, RootMaker> m_rootMakers;
    std::map<SideBarContent, PageRootMaker> m_pageRootMakers;
    std::map<SideBarContent, PageBuilder> m_pageBuilders;
    // A page content's build is under way and the tree is empty.
    bool m_awaiting = false;
    // A content was chosen while the focus was away (in a menu).
    bool m_contentChosenAway = false;
    // The page changed since its tree was made; the node opened meanwhile.
    bool m_pageStale = false;
    QList<int> m_openedWhileStale;   // child places from the top level down
    // The node showRoots() selected; the user moved away when another is current.
    QTreeWidgetItem* m_placed = nullptr;
    std::map<SideBarContent, Opener> m_openers;
    ShortcutReader m_shortcutReader;
};
