#pragma once
#include "platform/web/DocumentSnapshot.h"
#include "sidebar/SideBarContent.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class AccessibleTreeBuilder;
class QWebEngineView;
class SideBar;
struct AccessibleTreePlan;

// The side bar's Accessibility Browser: after each page reading it builds
// the tree of the page's accessible elements (one root per document) and
// shows it in the side bar; Enter and a double click give the element the
// focus and do its default action.
//
// The engine keeps an accessibility tree of every page only while asked to,
// and that costs it dearly on large pages (it holds the window while it
// sends the tree). So the engine is asked for the tree only while this
// content is shown, and released when another is chosen, unless the desktop's
// assistive technology wants it too.
class AccessibilityBrowser : public QObject {
    Q_OBJECT
public:
    // Whether a web search asked for the tree to land on its first result;
    // asking answers once.
    using SearchFlag = std::function<bool()>;

    AccessibilityBrowser(SideBar& sideBar, QWebEngineView& view, SearchFlag searchFlag,
                         QObject* parent = nullptr);
    ~AccessibilityBrowser() override;

    // Whether the engine is asked for the page's accessibility tree by us.
    bool engineTreeRequested() const { return m_requested; }
    bool isBuilding() const;

private:
    void onContentChosen(SideBarContent content);
    void build(const DocumentSnapshot& page);
    void show(const AccessibleTreePlan& plan);
    void requestEngineTree(bool wanted);

    SideBar& m_sideBar;
    QPointer<QWebEngineView> m_view;
    SearchFlag m_searchFlag;
    std::unique_ptr<AccessibleTreeBuilder> m_builder;
    QString m_title;           // the title of the page being built
    bool m_shown = false;      // a plan of this build is in the tree
    bool m_requested = false;
};
