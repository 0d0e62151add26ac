#pragma once
// A real browser control in a shown window, pages served from 127.0.0.1 and
// the page's accessibility tree, for the accessibility side-bar tests.
#include "TestHttpServer.h"
#include "WaitFor.h"
#include "platform/web/BrowserControl.h"
#include "sidebar/AccessibleAccess.h"
#include "sidebar/AccessibleRoles.h"

#include <QAccessible>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace accessiblefixture {

// The page the side bar's accessibility tree is mostly tested on.
inline const QByteArray kElementsPage = R"(<!DOCTYPE html>
<html><head><title>Elements</title></head><body>
<h1>Welcome</h1>
<p>First paragraph.</p>
<p>Second paragraph.</p>
<a href="/next.html">Next page</a>
<a href="/picture.html"><img src="/missing.png" width="20" height="20"></a>
<button type="button" title="Sends it" aria-keyshortcuts="Alt+S"
        onclick="document.title = 'pressed'">Press me</button>
<input type="checkbox" id="agree" onchange="document.title = 'agree ' + this.checked">
<label for="agree">Agree</label>
<input type="text" aria-label="Your name" value="Ann">
<input type="password" aria-label="Secret" value="hunter2">
<select aria-label="Colour"><option>Red</option><option>Blue</option></select>
<div role="dialog" aria-label="Settings"><p>Inside the dialog</p></div>
</body></html>)";

inline const QByteArray kNextPage =
    "<!DOCTYPE html><html><head><title>Next</title></head><body><p>The next page.</p></body></html>";

class AccessiblePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route(QStringLiteral("/elements.html"), kElementsPage);
        server.route(QStringLiteral("/next.html"), kNextPage);
        server.route(QStringLiteral("/picture.html"), TestHttpServer::htmlPage("Picture", "<p>A picture.</p>"));
        window.resize(900, 700);
        auto* layout = new QVBoxLayout(&window);
        browser = new BrowserControl(&window, &window);
        layout->addWidget(browser->view());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The page exists now: the engine starts to send its tree.
        QAccessible::setActive(true);
    }

    QWebEngineView* view() const { return browser->view(); }

    // Loads a page and waits until its accessibility tree has arrived: the
    // top document carries the page's title, has children and is no longer
    // busy.
    bool load(const QString& path, const QString& title)
    {
        bool ended = false;
        const auto c = QObject::connect(browser, &BrowserControl::loadEnded, [&] { ended = true; });
        browser->navigate(server.url(path).toString());
        const bool loaded = waitFor([&] { return ended; }, 20000);
        QObject::disconnect(c);
        return loaded && waitForTree(title);
    }

    bool waitForTree(const QString& title)
    {
        return waitFor([&] {
            const AccessibleElement top = AccessibleAccess::documentOf(view());
            return AccessibleAccess::name(top) == title && AccessibleAccess::childCount(top) > 0
                   && !AccessibleAccess::hasState(AccessibleAccess::state(top),
                                                  AccessibleRoles::State::kBusy);
        }, 20000);
    }

    // The page reading's snapshot of the current page.
    DocumentSnapshot snapshot()
    {
        DocumentSnapshot result;
        bool done = false;
        browser->takeSnapshot([&](const DocumentSnapshot& doc) {
            result = doc;
            done = true;
        });
        waitFor([&] { return done; }, 20000);
        return result;
    }

    AccessibleElement top() const { return AccessibleAccess::documentOf(view()); }

    // The first element below `from`, in tree order, that fits.
    static AccessibleElement find(const AccessibleElement& from,
                                  const std::function<bool(const AccessibleElement&)>& fits)
    {
        for (const AccessibleElement& child : AccessibleAccess::children(from)) {
            if (fits(child))
                return child;
            const AccessibleElement below = find(child, fits);
            if (!below.isNull())
                return below;
        }
        return {};
    }
    AccessibleElement find(int role, const QString& name) const
    {
        return find(top(), [&](const AccessibleElement& e) {
            return AccessibleAccess::role(e) == role && AccessibleAccess::name(e) == name;
        });
    }
    AccessibleElement findRole(int role) const
    {
        return find(top(), [&](const AccessibleElement& e) { return AccessibleAccess::role(e) == role; });
    }

    TestHttpServer server;
    QWidget window;
    BrowserControl* browser = nullptr;
};

} // namespace accessiblefixture
