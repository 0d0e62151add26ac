#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "sidebar/SideBarContent.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class AccessibleAccess;
class AccessibleTreeBuilder;
class DevToolsChannel;
class QWebEngineView;
class SideBar;
struct AccessibleTreePlan;

// The side bar's Accessibility Browser: after each page reading it builds
// the tree of the page's accessible elements (one root per document) and
// shows it in the side bar; Enter and a double click give the element the
// focus and do its default action.
//
// The tree is the engine's own, read through the page's DevTools channel,
// which this content opens when first shown. The engine keeps its tree of
// a page only while asked to: it is let go as a page starts to load (kept
// up to date through a load, it slows the load down) and asked for again
// when the page is read.
class AccessibilityBrowser : public QObject {
    Q_OBJECT
public:
    // Whether a web search asked for the tree to land on its first result;
    // asking answers once.
    using SearchFlag = std::function<bool()>;

    AccessibilityBrowser(SideBar& sideBar, QWebEngineView& view, SearchFlag searchFlag,
                         QObject* parent = nullptr);
    ~AccessibilityBrowser() override;

    bool isBuilding() const;
    // Where an unnamed link's or button's name read out of its picture is
    // found (see AccessibleItemContext); the tree shown says it once
    // picturesNamed() tells.
    using PictureNames = std::function<QString(int role, const QString& address)>;
    void setPictureNames(PictureNames names);
    void picturesNamed();
    // The channel to the page's engine, once this content was shown.
    DevToolsChannel* channel() const { return m_channel.get(); }

private:
    void onContentChosen(SideBarContent content);
    void build(const DocumentSnapshot& page);
    void show(const AccessibleTreePlan& plan);
    void open();
    void releaseEngineTree();

    SideBar& m_sideBar;
    QPointer<QWebEngineView> m_view;
    SearchFlag m_searchFlag;
    PictureNames m_pictureNames;
    std::unique_ptr<DevToolsChannel> m_channel;
    std::unique_ptr<AccessibleAccess> m_access;
    std::unique_ptr<AccessibleTreeBuilder> m_builder;
    QString m_title;           // the title of the page being built
    bool m_shown = false;      // a plan of this build is in the tree
};
