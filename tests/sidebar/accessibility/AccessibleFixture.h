/*
 * Serves small pages from a test server, shows them in a live browser view and turns the
 * callback-based reads of their accessibility tree into plain return values. SetUp() builds the
 * window, the browser, the channel and then the access layer; a test calls load() before it reads
 * anything. Each tree read fills an optional from its callback while waitFor() runs, and falls
 * back to an empty or negative result after 15 seconds. The searches by role and name start from a
 * freshly read top document and go down through kids().
 */
#pragma once
// A real browser control in a shown window, pages served from 127.0.0.1 and
// the page's accessibility tree read through its DevTools channel, for the
// accessibility side-bar tests. The reads wait for their answers.
#include "ElementsPage.h"
#include "TestHttpServer.h"
#include "WaitFor.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/DevToolsChannel.h"
#include "sidebar/accessibility/AccessibleAccess.h"
#include "sidebar/accessibility/AccessibleRoles.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace accessiblefixture {

// The page the side bar's accessibility tree is mostly tested on.
inline const QByteArray kElementsPage = QByteArray(kElementsPageStart) + R"(<button type="button" title="Sends it" aria-keyshortcuts="Alt+S"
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
public:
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
        // A failure here leaves SetUp() early, with channel and access still empty, and the test
        // body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        channel = std::make_unique<DevToolsChannel>(*view()->page());
        access.emplace(*channel, *view());
    }

    QWebEngineView* view() const { return browser->view(); }

    // Loads a page and waits until its tree's top document carries its title.
    bool load(const QString& path, const QString& title)
    {
        bool ended = false;
        // Connected before navigate(), so a load that ends quickly is not missed.
        const auto c = QObject::connect(browser, &BrowserControl::loadEnded, [&] { ended = true; });
        browser->navigate(server.url(path).toString());
        const bool loaded = waitFor([&] { return ended; }, 20000);
        // The lambda writes to a local variable, so the connection must not outlive this call.
        QObject::disconnect(c);
        return loaded && waitForTree(title);
    }

    bool waitForTree(const QString& title)
    {
        return waitFor([&] {
            // Read anew in each round. The title tells the new page from the one before it, and
            // the other two conditions hold out for a tree that has content and has settled.
            const auto r = roots();
            return !r.empty() && r.front().name == title && r.front().hasChildren
                   && !AccessibleAccess::hasState(r.front().state, AccessibleRoles::State::kBusy);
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

    // With opened at 0 the root's children come without their own children; the frame test passes
    // 10 to get those in the same read. An empty result means no roots or no answer in time.
    std::vector<AccessibleNode> roots(int opened = 0)
    {
        std::optional<std::vector<AccessibleNode>> out;
        access->documents(opened, nullptr, [&](std::vector<AccessibleNode> r) { out = std::move(r); });
        waitFor([&] { return out.has_value(); }, 15000);
        return out.value_or(std::vector<AccessibleNode>{});
    }
    AccessibleNode top() { auto r = roots(); return r.empty() ? AccessibleNode{} : r.front(); }

    // The children as read now; no value when the element is gone.
    std::optional<std::vector<AccessibleNode>> childrenOf(const AccessibleNode& node)
    {
        // The outer optional says that an answer came, the inner one whether the element still
        // exists. Without the outer one, "gone" would look like "still waiting". A timeout is
        // returned as gone.
        std::optional<std::optional<std::vector<AccessibleNode>>> out;
        access->children(node, nullptr, [&](std::optional<std::vector<AccessibleNode>> c) { out = std::move(c); });
        waitFor([&] { return out.has_value(); }, 15000);
        return out.value_or(std::nullopt);
    }
    std::vector<AccessibleNode> kids(const AccessibleNode& node)
    {
        // Gone and childless look the same here; childrenOf() tells them apart.
        return childrenOf(node).value_or(std::vector<AccessibleNode>{});
    }

    bool alive(const AccessibleElement& element)
    {
        std::optional<bool> out;
        access->isAlive(element, nullptr, [&](bool a) { out = a; });
        waitFor([&] { return out.has_value(); }, 15000);
        return out.value_or(false);
    }

    // What the default action did.
    QString act(const AccessibleElement& element)
    {
        std::optional<QString> out;
        access->doDefaultAction(element, [&](const QString& done) { out = done; });
        waitFor([&] { return out.has_value(); }, 15000);
        // Differs from the answers the tests expect, such as "gone" for a removed element, so a
        // timeout shows up as itself.
        return out.value_or(QStringLiteral("(no answer)"));
    }

    // The first element below `from`, in tree order, that fits.
    AccessibleNode find(const AccessibleNode& from, const std::function<bool(const AccessibleNode&)>& fits)
    {
        // Depth first: a child is tested before its own children, and those before its next
        // sibling. Every level is a separate read, which hasChildren saves for leaves. A node with
        // a null element means nothing fitted.
        for (const AccessibleNode& child : kids(from)) {
            if (fits(child))
                return child;
            if (child.hasChildren) {
                const AccessibleNode below = find(child, fits);
                if (!below.element.isNull())
                    return below;
            }
        }
        return {};
    }
    AccessibleNode find(int role, const QString& name)
    {
        return find(top(), [&](const AccessibleNode& e) { return e.role == role && e.name == name; });
    }

    // Members are destroyed in reverse order, so access goes before the channel it was built on,
    // and the channel before the window that holds the view.
    TestHttpServer server;
    QWidget window;
    BrowserControl* browser = nullptr;
    std::unique_ptr<DevToolsChannel> channel;
    std::optional<AccessibleAccess> access;
};

} // namespace accessiblefixture
