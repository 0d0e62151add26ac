/*
 * Drives a real BrowserControl in a shown window against pages from a local TestHttpServer and
 * checks what it reports. The fixture counts ended loads and collects element events; a typical
 * test routes a page, opens it, waits on those counts and then takes a snapshot, runs a script or
 * sends keys. Answers come back through callbacks, so a test has to wait for them with the event
 * loop running. Counts are noted before a load starts and compared afterwards, since they go on
 * growing through a test. A few tests check urlFromUserInput alone, without a browser.
 */
#include "BoxCatcher.h"
#include "PageKeys.h"
#include "platform/MessageBox.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/PageScripts.h"
#include "platform/web/UserInputUrl.h"
#include "platform/web/WebPage.h"

#include "TestHttpServer.h"
#include "FileWriting.h"
#include "WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QSet>
#include <gtest/gtest.h>
#include <optional>

namespace {

// One browser control shown in its own window, with a server for its pages.
class BrowserTest : public ::testing::Test {
protected:
    // The view must be exposed before a test sends keys or asks for focus. The two connections are
    // made here, before any page is opened, so that `loadsEnded` and `events` cover everything a
    // test does; a test that needs a fresh list clears `events` itself.
    void SetUp() override
    {
        browser = std::make_unique<BrowserControl>(nullptr);
        browser->setPageDialogs(MessageBox::pageDialogs(nullptr));
        browser->view()->resize(800, 600);
        browser->view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(browser->view()));
        QObject::connect(browser.get(), &BrowserControl::loadEnded, [this] { ++loadsEnded; });
        QObject::connect(browser.get(), &BrowserControl::elementEvent,
                         [this](const ElementEvent& e) { events.push_back(e); });
    }

    // Serves `html` at `path` and loads it.
    bool open(const QString& path, const QByteArray& html)
    {
        // The route has to exist before the navigation, which asks the server for it. Routing a
        // path again replaces its page, which the reload and stuck renderer tests use.
        server.route(path, html);
        return openUrl(server.url(path));
    }

    bool openUrl(const QUrl& url)
    {
        // Noted before navigate, so that only a load that ends after this call satisfies the wait.
        // Both conditions are needed: the count proves that a load ended, and isBusy that nothing
        // is still going on.
        const int before = loadsEnded;
        // A refused address starts no load, so waiting would only run into the time limit.
        if (!browser->navigate(url.toString()))
            return false;
        return waitFor([&] { return loadsEnded > before && !browser->isBusy(); });
    }

    // Turns the callback of takeSnapshot into a return value. If no answer comes, the test is
    // marked as failed and a default DocumentSnapshot is returned, which is why callers check
    // `valid` or the sizes of the lists before they index into them. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    DocumentSnapshot snapshot()
    {
        // Shared with the callback, which may still run after the wait has given up and this
        // function has returned.
        auto result = std::make_shared<std::optional<DocumentSnapshot>>();
        browser->takeSnapshot([result](const DocumentSnapshot& s) { *result = s; });
        EXPECT_TRUE(waitFor([&] { return result->has_value(); }));
        return result->value_or(DocumentSnapshot());
    }

    // The default world is the page's own, where a script sees what the page's scripts see.
    // ApplicationWorld is isolated: it shares the document's elements but has its own global
    // variables and its own copies of the built-in prototypes. The result is the value of the
    // script's last expression, which is why longer scripts here end in a plain value such as
    // `1;`.
    QVariant runInPage(const QString& script, quint32 world = QWebEngineScript::MainWorld)
    {
        // The answer may come after we stopped waiting: it goes to shared state.
        auto result = std::make_shared<std::optional<QVariant>>();
        browser->view()->page()->runJavaScript(script, world,
                                               [result](const QVariant& v) { *result = v; });
        EXPECT_TRUE(waitFor([&] { return result->has_value(); }));
        return result->value_or(QVariant());
    }

    // Looked up on every call and not stored, so that keys go to the widget that takes them now.
    QWidget* pageWidget() const { return keyTarget(browser->view()); }

    // Gives the page the keyboard focus the way a user does.
    void focusPage()
    {
        // The window must be active before a widget in it can hold the keyboard focus. The ASSERT
        // below leaves only this helper, not the test that called it.
        browser->view()->activateWindow();
        browser->setFocus();
        // The engine takes the focus a moment later; keys sent before are lost.
        ASSERT_TRUE(waitUntilPageHasFocus(browser->view(), 10000));
    }

    bool tabUntil(const std::function<bool()>& cond) { return tabIntoPage(pageWidget(), cond); }

    // The first event of a kind from the element named `name`.
    const ElementEvent* find(ElementEvent::Kind kind, const QString& name) const
    {
        // The pointer leads into `events`, which may move its elements when another event is
        // added. Use it before the event loop runs again, or look the event up anew. Null means
        // that no such event has come yet, so the call also serves as a wait condition.
        for (const ElementEvent& e : events)
            if (e.kind == kind && e.element.name == name)
                return &e;
        return nullptr;
    }
    int count(ElementEvent::Kind kind, const QString& name) const
    {
        // Counts from the last time `events` was cleared, not from the start of the page.
        return int(std::count_if(events.begin(), events.end(), [&](const ElementEvent& e) {
            return e.kind == kind && e.element.name == name;
        }));
    }

    // Declared before `browser`, and members are destroyed in reverse order, so the server is
    // still there while the browser goes away.
    TestHttpServer server;
    std::unique_ptr<BrowserControl> browser;
    // Grows with each load that ends and is not reset between loads. Tests compare it with a value
    // noted earlier, except those that open a single page and expect exactly 1.
    int loadsEnded = 0;
    // Holds the events in the order they arrived, so `events.back()` is the latest one and
    // `events[0]` the first since the last clear.
    std::vector<ElementEvent> events;
};

// The counts in the tests depend on this markup. Two `a href` and one `area` make three links; two
// `a name` make two anchors, the first of which is also a link; the form holds six fields. The
// text around the user field serves the checks of textBefore and textAfter, and the password has a
// value so that its absence from a snapshot means something.
const QByteArray kFormPage = R"(<!doctype html><html><head><title>Form page</title></head>
<body><p>Hello reader</p>
<a href="/one.html" name="first">First link</a>
<a href="/two.html"><img src="/none.png" alt=""></a>
<a name="top">Top anchor</a>
<img src="/map.png" usemap="#m" width="10" height="10"><map name="m"><area href="/area.html" shape="rect" coords="0,0,5,5"></map>
<form name="login" id="f1">
User <input type="text" name="user" value="ann"> after user
<input type="password" name="pw" value="secret">
<input type="checkbox" name="keep" checked>
<select name="color"><option>Red</option><option selected>Green</option></select>
<textarea name="note">Some note</textarea>
<input type="submit" value="Go">
</form></body></html>)";

TEST_F(BrowserTest, LoadRaisesDownloadEventsAndLocation)
{
    // Connected before the page is opened, because the first status text and the start of the
    // download come as soon as the navigation begins.
    int begins = 0, completes = 0;
    QStringList statuses;
    QObject::connect(browser.get(), &BrowserControl::downloadBegan, [&] { ++begins; });
    QObject::connect(browser.get(), &BrowserControl::downloadCompleted, [&] { ++completes; });
    QObject::connect(browser.get(), &BrowserControl::statusTextChanged,
                     [&](const QString& t) { statuses << t; });

    ASSERT_TRUE(open("/page.html", "<title>The Title</title><p>Body</p>"));
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(loadsEnded, 1);
    EXPECT_FALSE(browser->isBusy());
    EXPECT_EQ(browser->locationUrl(), server.url("/page.html").toString());
    EXPECT_EQ(browser->locationName(), "The Title");
    // Only the first and the last text are fixed; what the status says in between may differ from
    // run to run.
    EXPECT_EQ(statuses.first(), "Opening page " + server.url("/page.html").toString() + "...");
    EXPECT_EQ(statuses.last(), "Done");
}

TEST_F(BrowserTest, SlowPageStaysBusyUntilItsBodyHasArrived)
{
    // The body is held back for 2000 ms, so the control has to stay busy well after the navigation
    // has begun.
    server.route("/slow.html", "<title>Slow</title><p>" + QByteArray(2000, 'x') + "</p>",
                 "text/html", 2000);
    // Started before navigate, so the time measured covers the whole load.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(browser->navigate(server.url("/slow.html").toString()));
    // Without this first wait the next one could succeed at once, before the load had made the
    // control busy.
    ASSERT_TRUE(waitFor([&] { return browser->isBusy(); }));
    ASSERT_TRUE(waitFor([&] { return !browser->isBusy(); }));
    // Busy across several 600 ms reading ticks.
    EXPECT_GE(clock.elapsed(), 1800);
    EXPECT_EQ(loadsEnded, 1);
    EXPECT_EQ(browser->locationName(), "Slow");
}

TEST_F(BrowserTest, SnapshotReadsTitleTextLinksAnchorsAndForms)
{
    ASSERT_TRUE(open("/form.html", kFormPage));
    const DocumentSnapshot doc = snapshot();
    ASSERT_TRUE(doc.valid);
    EXPECT_EQ(doc.title, "Form page");
    EXPECT_EQ(doc.nameProp, "Form page");
    EXPECT_EQ(doc.location, server.url("/form.html").toString());
    EXPECT_TRUE(doc.bodyText.contains("Hello reader"));

    // Links come in document order, with the map's area among them. An `a` that has only a name is
    // no link and appears under the anchors.
    ASSERT_EQ(doc.links.size(), 3);
    EXPECT_EQ(doc.links[0].typeName, "HTMLAnchorElement");
    EXPECT_EQ(doc.links[0].innerText, "First link");
    EXPECT_EQ(doc.links[0].name, "first");
    EXPECT_EQ(doc.links[0].href, server.url("/one.html").toString());
    EXPECT_EQ(doc.links[1].innerText, "");   // an image link has no text
    EXPECT_EQ(doc.links[1].href, server.url("/two.html").toString());
    EXPECT_EQ(doc.links[2].typeName, "HTMLAreaElement");
    EXPECT_EQ(doc.links[2].href, server.url("/area.html").toString());

    ASSERT_EQ(doc.anchors.size(), 2);   // every <a name>
    EXPECT_EQ(doc.anchors[1].name, "top");
    EXPECT_EQ(doc.anchors[1].innerText, "Top anchor");
    // The same element has the same id in both lists.
    EXPECT_EQ(doc.anchors[0].id, doc.links[0].id);

    ASSERT_EQ(doc.forms.size(), 1);
    const FormInfo& form = doc.forms[0];
    EXPECT_EQ(form.name, "login");
    ASSERT_EQ(form.elements.size(), 6);
    const ElementInfo& user = form.elements[0];
    EXPECT_EQ(user.typeName, "HTMLInputElement");
    EXPECT_EQ(user.type, "text");
    EXPECT_EQ(user.name, "user");
    EXPECT_EQ(user.value, "ann");
    // The text beside a field is trimmed: the page has "User " before it and " after user" and a
    // line break after it.
    EXPECT_EQ(user.textBefore, "User");
    EXPECT_EQ(user.textAfter, "after user");
    EXPECT_EQ(form.elements[1].type, "password");
    // The page gives this field the value "secret", and the snapshot must leave it out.
    EXPECT_EQ(form.elements[1].value, "");
    EXPECT_TRUE(form.elements[2].checked);
    const ElementInfo& color = form.elements[3];
    EXPECT_EQ(color.typeName, "HTMLSelectElement");
    EXPECT_EQ(color.type, "select-one");
    EXPECT_EQ(color.options, QStringList({"Red", "Green"}));
    EXPECT_EQ(color.selectedIndex, 1);
    EXPECT_EQ(form.elements[4].typeName, "HTMLTextAreaElement");
    EXPECT_EQ(form.elements[4].value, "Some note");
    EXPECT_EQ(form.elements[5].type, "submit");

    // Six fields, three links and the form itself give ten different ids. An id used twice would
    // make the set smaller, and a missing one would put the empty string into it.
    QSet<QString> ids;
    for (const ElementInfo& e : form.elements)
        ids.insert(e.id);
    for (const ElementInfo& e : doc.links)
        ids.insert(e.id);
    ids.insert(form.id);
    EXPECT_EQ(ids.size(), 10);
    EXPECT_FALSE(ids.contains(QString()));

    // Ids are stable for the document's life.
    const DocumentSnapshot again = snapshot();
    // The second reading must give the elements the ids of the first. The select and the area link
    // stand for the fields and the links, and later events are matched to a snapshot in the same
    // way.
    ASSERT_EQ(again.forms.size(), 1);
    EXPECT_EQ(again.forms[0].elements[3].id, color.id);
    EXPECT_EQ(again.links[2].id, doc.links[2].id);
}

TEST_F(BrowserTest, SnapshotReadsSameOriginFramesAndSkipsOthers)
{
    server.route("/inner.html", "<title>Inner</title><p>Inside the frame</p><a href='/x'>X</a>");
    // The same server under another host name. An origin is scheme, host and port together, so the
    // frame counts as foreign although the page in it is the same.
    const QString foreign = server.url("/inner.html", "localhost").toString();
    ASSERT_TRUE(open("/frames.html",
                     ("<title>Outer</title><iframe name='same' src='/inner.html'></iframe>"
                      "<iframe name='other' src='" + foreign + "'></iframe>").toUtf8()));
    const DocumentSnapshot doc = snapshot();
    ASSERT_TRUE(doc.valid);
    ASSERT_EQ(doc.frames.size(), 2);
    // Both frames show the same page, so the difference in the results comes from the origin
    // alone. A foreign frame still reports its name and address, but its document pointer is null,
    // so code that walks the frames must test it first.
    EXPECT_EQ(doc.frames[0].name, "same");
    EXPECT_EQ(doc.frames[0].location, server.url("/inner.html").toString());
    ASSERT_TRUE(doc.frames[0].document);
    EXPECT_EQ(doc.frames[0].document->title, "Inner");
    EXPECT_TRUE(doc.frames[0].document->bodyText.contains("Inside the frame"));
    EXPECT_EQ(doc.frames[0].document->links.size(), 1);
    EXPECT_EQ(doc.frames[1].name, "other");
    EXPECT_EQ(doc.frames[1].location, foreign);
    EXPECT_FALSE(doc.frames[1].document);
}

TEST_F(BrowserTest, HostilePageStillSnapshots)
{
    // The page gets in the way of a reading in two manners. Its names collide with properties: an
    // image called "links", a form called "forms" and inputs called "elements" and "name" hide the
    // document's and the form's own members of those names. Its script then replaces built-in
    // functions and getters in the page's world, so that they throw or return made-up values.
    const QByteArray hostile = R"(<!doctype html><title>Real title</title>
<body><p>Visible text</p><a href="/a">Link A</a><img name="links" src="/i.png">
<form name="forms" id="f"><input name="elements" value="v1"><input name="name" value="v2"></form>
<script>
Array.prototype.push = function () { throw new Error('push'); };
JSON.stringify = function () { return 'forged'; };
Object.keys = function () { throw new Error('keys'); };
Object.getOwnPropertyDescriptor = function () { throw new Error('gopd'); };
Object.defineProperty(HTMLElement.prototype, 'innerText', { get: function () { throw new Error('it'); } });
Object.defineProperty(document, 'title', { get: function () { return 'Forged title'; } });
window.__orlavo = { docInfo: function () { return { title: 'forged' }; } };
</script></body>)";
    ASSERT_TRUE(open("/hostile.html", hostile));
    const DocumentSnapshot doc = snapshot();
    ASSERT_TRUE(doc.valid);
    // A reading through the page's replaced getter would give "Forged title" here, and one through
    // the replaced docInfo would give "forged".
    EXPECT_EQ(doc.title, "Real title");
    EXPECT_TRUE(doc.bodyText.contains("Visible text"));
    ASSERT_EQ(doc.links.size(), 1);
    EXPECT_EQ(doc.links[0].innerText, "Link A");
    ASSERT_EQ(doc.forms.size(), 1);
    // The form's own name is "forms". Plain `form.name` in a script would give the input called
    // "name" instead, and `form.elements` the input called "elements".
    EXPECT_EQ(doc.forms[0].name, "forms");
    ASSERT_EQ(doc.forms[0].elements.size(), 2);
    EXPECT_EQ(doc.forms[0].elements[0].value, "v1");
    EXPECT_EQ(doc.forms[0].elements[1].value, "v2");
}

TEST_F(BrowserTest, SnapshotTextComesFirstAndTheSnapshotHoldsTheSame)
{
    ASSERT_TRUE(open("/form.html", kFormPage));
    // Records which callback ran first. The locals can be captured by reference because the test
    // waits for the snapshot, the later of the two callbacks, before it reads them.
    QStringList order;
    QString firstTitle, firstText;
    std::optional<DocumentSnapshot> doc;
    browser->takeSnapshot(
        [&](const DocumentSnapshot& s) {
            order << "snapshot";
            doc = s;
        },
        [&](const QString& title, const QString& bodyText) {
            order << "text";
            firstTitle = title;
            firstText = bodyText;
        });
    ASSERT_TRUE(waitFor([&] { return doc.has_value(); }));
    // The text callback must run exactly once and before the snapshot, so that a caller can start
    // on the text while the rest is still being read.
    EXPECT_EQ(order, (QStringList{"text", "snapshot"}));
    EXPECT_EQ(firstTitle, "Form page");
    EXPECT_TRUE(firstText.contains("Hello reader"));
    EXPECT_EQ(doc->title, firstTitle);
    EXPECT_EQ(doc->bodyText, firstText);
    EXPECT_EQ(doc->links.size(), 3);
}

// Everything a snapshot without the element map holds, a line each.
QStringList described(const DocumentSnapshot& doc)
{
    // Two snapshots are equal for the tests when these lines are equal, and a difference shows up
    // as a readable line in the failure message. A field added to DocumentSnapshot or ElementInfo
    // is compared only once it is added here too.
    QStringList lines{doc.valid ? "valid" : "invalid", doc.title, doc.nameProp, doc.location,
                      doc.bodyText, doc.readInPart ? "in part" : "whole"};
    const auto element = [](const ElementInfo& e) {
        return QStringList{e.id, e.typeName, e.type, e.name, e.value, e.checked ? "on" : "off",
                           e.textBefore, e.textAfter, e.label, QString::number(e.selectedIndex),
                           e.options.join('/'), e.innerText, e.href}
            .join(" | ");
    };
    for (const ElementInfo& e : doc.links)
        lines << "link " + element(e);
    for (const ElementInfo& e : doc.anchors)
        lines << "anchor " + element(e);
    for (const FormInfo& form : doc.forms) {
        lines << "form " + form.id + " " + form.name;
        for (const ElementInfo& e : form.elements)
            lines << "field " + element(e);
    }
    // A frame whose document could be read adds its own lines right after its heading line, frames
    // within it included.
    for (const FrameInfo& frame : doc.frames) {
        lines << "frame " + frame.name + " " + frame.location;
        if (frame.document)
            lines << described(*frame.document);
    }
    // Adds nothing for a snapshot that was taken without the map. The three texts go into one arg
    // call, which puts them in together, so a "%1" in a name from the page is not taken for a
    // placeholder.
    for (const PageElement& e : doc.elements)
        lines << QStringLiteral("element %1 %2 %3 %4 %5 %6")
                     .arg(int(e.kind))
                     .arg(e.position)
                     .arg(e.detail)
                     .arg(e.role, e.name, e.id);
    return lines;
}

// A small page sends its reading through the channel as its load ends, so
// the first reading after the load does not wait for the page's renderer
// (here held up by a script sent at the load's end, as the engine's own
// drawing of a new page holds it). It holds what the page holds after its
// load handlers have run, the same as a reading of the page done later;
// with the element map and without.
TEST_F(BrowserTest, ASmallPageIsReadAsItsLoadEndsAsALaterReadingReadsIt)
{
    // Stays routed for the whole test, as the frames page asks for it in both rounds.
    server.route("/inner.html", "<title>Inner</title><p>Inside the frame</p><a href='/x'>X</a>");
    // The paragraph and the link are added by a load handler, so a reading taken too early would
    // miss both.
    const QByteArray addedAtLoad = R"(<!doctype html><title>Growing</title><body><p>At first</p>
<script>
window.addEventListener('load', function () {
  document.body.appendChild(document.createElement('p')).textContent = 'Added at load';
  var a = document.body.appendChild(document.createElement('a'));
  a.href = '/late.html';
  a.textContent = 'Late link';
});
</script></body>)";
    QByteArray manyLinks;   // more than the head carries: the parts hold the rest
    for (int i = 0; i < 3000; ++i)
        manyLinks += "<a href='/p" + QByteArray::number(i) + ".html'>Link " + QByteArray::number(i)
                     + "</a>\n";
    struct Case {
        const char* path;
        QByteArray html;
    };
    const Case cases[] = {
        {"/form.html", kFormPage},
        {"/frames.html", "<title>Outer</title><p>Around</p><iframe name='same' src='/inner.html'></iframe>"},
        {"/grows.html", addedAtLoad},
        {"/links.html", "<!doctype html><title>Links</title><body>" + manyLinks + "</body>"},
    };
    // The same pages are loaded a second time with the map switched on, in the same browser, so
    // the reading sent at the end of a load must follow the current setting.
    for (const bool withMap : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (withMap ? " with the map" : ""));
        // Must be set before the navigation, since the reading is sent as the load ends.
        browser->setElementMapAtLoad(withMap);
        const QString path = QString::fromLatin1(c.path);
        // The load ends once the held picture comes, which is let go once
        // the page's channel is up (as it is long before the end of any
        // page that is not instant).
        server.hold("/held.png");
        server.route(path, c.html + "<img src='/held.png'>");
        const int before = loadsEnded;
        bool held = false, renderer = false;
        // The script is sent from within the signal, so it is queued in the renderer before the
        // test can ask for its reading. It keeps the renderer busy for 1500 ms, and `renderer`
        // turns true once it is through.
        auto hold = QObject::connect(browser.get(), &BrowserControl::loadEnded, [&] {
            held = true;
            browser->view()->page()->runJavaScript(
                QStringLiteral("var t = Date.now(); while (Date.now() - t < 1500) {}"),
                QWebEngineScript::MainWorld, [&renderer](const QVariant&) { renderer = true; });
        });
        ASSERT_TRUE(browser->navigate(server.url(path).toString()));
        // The path is part of the condition because the page before may still be in place, with
        // its channel up, when the first check runs.
        const QString channelUp = QStringLiteral(
            "!!(window.__orlavo && window.__orlavo.channelObjects) && location.pathname === '%1'")
                                      .arg(path);
        ASSERT_TRUE(waitFor([&] {
            return runInPage(channelUp, QWebEngineScript::ApplicationWorld).toBool();
        }));
        server.release("/held.png");
        ASSERT_TRUE(waitFor([&] { return loadsEnded > before && held; }));
        // Taken away before the next page loads: the lambda writes to locals of this round and
        // would hold up the next load as well.
        QObject::disconnect(hold);

        std::optional<DocumentSnapshot> first;
        browser->takeSnapshot([&](const DocumentSnapshot& s) { first = s; }, {}, withMap);
        // Ends at whichever comes first. If the renderer is free again before the reading has
        // come, the reading was not sent along with the load, and the next line reports it.
        ASSERT_TRUE(waitFor([&] { return first.has_value() || renderer; }, 5000));
        EXPECT_TRUE(first.has_value()) << "the first reading waited for the renderer";
        // Waits for the script as well, so that the later reading starts with a free renderer and
        // no callback is left that writes to this round's locals.
        ASSERT_TRUE(waitFor([&] { return first.has_value() && renderer; }, 5000));

        std::optional<DocumentSnapshot> later;
        browser->takeSnapshot([&](const DocumentSnapshot& s) { later = s; }, {}, withMap);
        ASSERT_TRUE(waitFor([&] { return later.has_value(); }));
        ASSERT_TRUE(first->valid);
        // Compared as one text, so a failure prints both readings line by line.
        EXPECT_EQ(described(*first).join('\n').toStdString(),
                  described(*later).join('\n').toStdString());
        if (path == QLatin1String("/grows.html")) {
            EXPECT_TRUE(first->bodyText.contains(QStringLiteral("Added at load")));
            ASSERT_EQ(first->links.size(), 1);
            EXPECT_EQ(first->links[0].innerText, "Late link");
        }
        // All 3000 links must be there, those that travel in the parts as well as those in the
        // head.
        if (path == QLatin1String("/links.html"))
            EXPECT_EQ(first->links.size(), 3000);
        // With the map every link of the page is placed in its text;
        // without it nothing is (the map follows the reading).
        const auto placedLinks = std::count_if(
            first->elements.begin(), first->elements.end(),
            [](const PageElement& e) { return e.kind == PageElement::Kind::Link; });
        // Counts the links of the top document only, on both sides. The link inside the frame of
        // the frames page belongs to that frame's own document, so the number for that page is 0
        // with the map too.
        EXPECT_EQ(placedLinks, withMap ? first->links.size() : 0);
        if (!withMap)
            EXPECT_TRUE(first->elements.isEmpty());
    }
}

// What a document sent at its load's end is never taken for another one,
// even at the same address: the page changed, and a page of many links is
// read after its load.
TEST_F(BrowserTest, AReloadedPageIsNotReadAsItsOldDocumentSentIt)
{
    // The first document is loaded to its end, so its reading has been sent before the page
    // changes. Title, text and number of links all differ between the two, so a mix of them would
    // show.
    ASSERT_TRUE(open("/changes.html", kFormPage));
    QByteArray manyLinks;
    for (int i = 0; i < 5000; ++i)
        manyLinks += "<a href='#" + QByteArray::number(i) + "'>Link</a>\n";
    server.route("/changes.html", "<!doctype html><title>Changed</title><body><p>Now other</p>"
                                      + manyLinks + "</body>");
    // Taken after the first load, so that the wait is for the reload and not for the load already
    // over.
    const int before = loadsEnded;
    browser->refresh();
    ASSERT_TRUE(waitFor([&] { return loadsEnded > before && !browser->isBusy(); }));
    std::optional<DocumentSnapshot> doc;
    browser->takeSnapshot([&](const DocumentSnapshot& s) { doc = s; }, {}, false);
    ASSERT_TRUE(waitFor([&] { return doc.has_value(); }));
    EXPECT_EQ(doc->title.toStdString(), "Changed");
    EXPECT_TRUE(doc->bodyText.contains(QStringLiteral("Now other")));
    EXPECT_EQ(doc->links.size(), 5000);
}

TEST_F(BrowserTest, ALongListOfLinksComesWholeAndInOrder)
{
    // More links than a snapshot carries itself: the others come in parts,
    // each read of the links the snapshot took, and a very long list is put
    // together on a worker. The page's own script removes links and adds
    // others all the while; the list read is still whole, in order, each
    // link once.
    struct Size {
        int links;
        int rounds;
    };
    // The longer list is read once and the shorter one three times, so that readings are also
    // taken after the page's script has changed the list further.
    for (const Size size : {Size{5003, 3}, Size{40003, 1}}) {
        QByteArray links;
        for (int i = 0; i < size.links; ++i)
            links += "<a href='/p" + QByteArray::number(i) + ".html#x'>Link " + QByteArray::number(i)
                     + "</a>\n";
        const QString path = QStringLiteral("/many%1.html").arg(size.links);
        // Each tick removes the link at index 100 and adds one at the end. The links go from the
        // front, so tick 1 takes number 100, tick 2 number 101, and number 5002 of the shorter
        // list would go only at tick 4903.
        ASSERT_TRUE(open(path, "<!doctype html><title>Many</title><body>" + links
                                   + "<script>setInterval(function () {"
                                     " var a = document.links[100]; if (a) a.remove();"
                                     " document.body.appendChild(document.createElement('a')).href = '/new.html';"
                                     "}, 0);</script></body>"));
        for (int round = 0; round < size.rounds; ++round) {
            const DocumentSnapshot doc = snapshot();
            ASSERT_TRUE(doc.valid) << size.links;
            // A tick removes one link and adds one, so the total stays about the same; the margin
            // of 100 leaves room for the changes going on.
            ASSERT_GE(doc.links.size(), size.links - 100) << size.links;
            QSet<QString> ids;
            int last = -1;
            for (const ElementInfo& link : doc.links) {
                EXPECT_FALSE(ids.contains(link.id)) << link.id.toStdString();
                ids.insert(link.id);
                // Links added by the script have no text and thus no number, so the order is
                // checked over the original ones only. Their ids still count, as they were put
                // into the set above.
                if (link.href.endsWith(QStringLiteral("/new.html")))
                    continue;
                // Skips the five characters of "Link ", so "Link 42" gives 42. Numbers may be
                // missing where the script removed links, but they must go on rising.
                const int number = link.innerText.mid(5).toInt();
                EXPECT_GT(number, last) << link.innerText.toStdString();
                EXPECT_EQ(link.href.toStdString(),
                          (server.url(QStringLiteral("/p%1.html").arg(number)).toString() + "#x")
                              .toStdString());
                last = number;
            }
            // The last original link must be in the list: a reading that lost its last part would
            // still be in order but would end too early.
            EXPECT_EQ(last, size.links - 1) << size.links;
        }
    }
}

TEST_F(BrowserTest, SnapshotLinkAddressesAreTheLinksOwnWhateverTheirForm)
{
    // The addresses go out shortened where they share the page's address or
    // site; whatever the form, each must come back as the engine resolves it.
    const QString other = server.url("/x.html", "localhost").toString();
    const QByteArray port = QByteArray::number(server.port());
    // The page sits at an address with a query and a fragment, which the short forms are resolved
    // against: with no base, '#frag' keeps "?q=1" and replaces "#start", while '?q=2' replaces the
    // query and drops the fragment.
    const QByteArray links =
        "<a href='#frag'>f</a><a href='#'>empty fragment</a><a href='#a b'>space</a>"
        "<a href='#\xc3\xbc'>umlaut</a><a href='other.html'>sibling</a>"
        "<a href='../up.html'>up</a><a href='/root.html?x=1#y'>root</a>"
        "<a href='//localhost:" + port + "/p'>scheme relative</a>"
        "<a href='" + other.toUtf8() + "'>other site</a>"
        "<a href='javascript:void(0)'>script</a><a href=' spaced.html '>spaced</a>"
        "<a href='?q=2'>query</a><a href='mailto:a@example.org'>mail</a>"
        "<a href='a/./b/../c.html'>dots</a><a href='/x/%2e%2E/y.html'>encoded dots</a>"
        "<a href='x\\y.html'>backslash</a><a href='p q.html'>space in path</a>"
        "<a href='/s?a=\"b\"&c=%27#f`g'>quotes</a><a href='/s?x=\xc3\xa9'>accent</a>"
        "<a href='caf\xc3\xa9.html'>accented path</a><a href='a{b}|^[].html?{x}#{y}'>signs</a>"
        "<a href=''>empty</a><a href='.hidden'>dot file</a><a href='%41%2f.html'>escapes</a>"
        "<a href='HTTP://localhost:" + port + "/Upper'>upper scheme</a><a href='#a\tb'>tab</a>"
        "<a href='a/b/c.html?x=1&y=2#f'>deep</a><a href='/p/q;r=1,(2)*!$~@'>signs in path</a>"
        "<a href='?only=1#g'>query and fragment</a><a href='sub//dbl.html'>double slash</a>"
        "<a href='..x.html'>dots in name</a><a href='x/..'>trailing dots</a>"
        "<a href='x/.#f'>dot before fragment</a><a href='#frag?x/../y'>fragment with path</a>"
        "<a href='a=b&c'>equals</a><a href='/'>site root</a><a href='?'>empty query</a>";
    struct Case {
        const char* name;
        QByteArray head;
    };
    // A base address changes what relative links are resolved against, so an address that seems to
    // share the page's start may belong elsewhere: with a base, '#frag' extends the base address
    // and not the page's.
    const std::vector<Case> cases{
        {"the page's own address", ""},
        {"a base address elsewhere", "<base href='" + server.url("/elsewhere/", "localhost")
                                                          .toString().toUtf8() + "'>"},
        {"a base address elsewhere on the site", "<base href='/other/place.html?b=1#c'>"},
        {"a base address with a login", "<base href='http://u:p@localhost:" + port + "/cred/x.html?q#f'>"},
        {"a base address of another scheme", "<base href='data:text/plain,x'>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A path of its own for each case, so that no case can be served or read as the one
        // before.
        const QString path = QStringLiteral("/dir/links%1.html").arg(n++);
        server.route(path, "<!doctype html><html><head><meta charset='utf-8'>" + c.head
                               + "<title>Links</title></head><body>" + links + "</body></html>");
        ASSERT_TRUE(openUrl(QUrl(server.url(path).toString() + "?q=1#start"))) << c.name;
        // The engine's own answer is the reference, so no resolved address is written out here.
        // `document.links` is a collection without a map method, hence the detour through
        // Array.prototype.
        const QStringList own =
            runInPage("Array.prototype.map.call(document.links, function (a) { return a.href; })")
                .toStringList();
        const DocumentSnapshot doc = snapshot();
        ASSERT_TRUE(doc.valid) << c.name;
        ASSERT_EQ(doc.links.size(), own.size()) << c.name;
        // The count of links above, fixed so that two equally short lists cannot pass. Change it
        // along with the list.
        ASSERT_EQ(own.size(), 37) << c.name;
        for (qsizetype i = 0; i < own.size(); ++i)
            EXPECT_EQ(doc.links[i].href, own[i]) << c.name << ": " << doc.links[i].innerText.toStdString();
    }
}

TEST_F(BrowserTest, SnapshotLinkAddressesWithEveryPrintableCharacterComeBackAsResolved)
{
    // Each printable character in each place an address can hold it, for
    // the shortcut the snapshot takes with plain addresses.
    QByteArray links;
    int n = 0;
    // 0x21 to 0x7e are 94 characters. Without the two skipped ones, 92 are left in six forms each,
    // which makes 552 links.
    for (char c = 0x21; c < 0x7f; ++c) {
        if (c == '\'' || c == '&')
            continue;   // ends the attribute, or starts an entity
        const QByteArray ch(1, c);
        // The character stands in a relative path, a path from the root, a fragment, a query and a
        // fragment after a path, and at last as the first character of the address, where a '#',
        // '?' or '/' changes how the whole is resolved.
        for (const QByteArray& form : {"p" + ch + "q.html", "/p" + ch + "q", "#p" + ch + "q",
                                       "/s?p" + ch + "q", "/s#p" + ch + "q", ch + "x.html"}) {
            links += "<a href='" + form + "'>" + QByteArray::number(n++) + "</a>";
        }
    }
    ASSERT_TRUE(open("/dir/chars.html", "<!doctype html><meta charset='utf-8'><title>Chars</title>"
                                        + links));
    const QStringList own =
        runInPage("Array.prototype.map.call(document.links, function (a) { return a.href; })")
            .toStringList();
    const DocumentSnapshot doc = snapshot();
    ASSERT_TRUE(doc.valid);
    ASSERT_EQ(doc.links.size(), own.size());
    // Shows that no character broke the markup: each link written, numbered by `n`, was parsed as
    // a link.
    ASSERT_EQ(own.size(), n);
    for (qsizetype i = 0; i < own.size(); ++i)
        EXPECT_EQ(doc.links[i].href.toStdString(), own[i].toStdString());
}

TEST_F(BrowserTest, SnapshotLinkTextIsOneLineAndOddCharactersDoNotSpoilTheRead)
{
    // Link text written over several lines reads as one; a page's lone
    // surrogates (no character at all) become replacement characters
    // instead of making the whole read fail.
    ASSERT_TRUE(open("/odd.html", R"(<!doctype html><title>Odd</title><body>
<a href="/one.html">
     Spread
     over lines  </a>
<p id="p">text</p>
<script>
document.title = 'Lone \ud800 surrogate';
document.getElementById('p').textContent = 'high \udbff and low \udc00, a pair \ud83d\ude00';
document.links[0].setAttribute('name', 'n\udfff');
</script></body>)"));
    const DocumentSnapshot doc = snapshot();
    ASSERT_TRUE(doc.valid);
    EXPECT_EQ(doc.title, QString::fromUtf8("Lone \xef\xbf\xbd surrogate"));
    // Each lone half becomes one replacement character, U+FFFD, which is the bytes ef bf bd in
    // UTF-8. The proper pair d83d de00 stays what it is, one character of four bytes.
    EXPECT_TRUE(doc.bodyText.contains(QString::fromUtf8(
        "high \xef\xbf\xbd and low \xef\xbf\xbd, a pair \xf0\x9f\x98\x80")))
        << doc.bodyText.toStdString();
    ASSERT_EQ(doc.links.size(), 1);
    EXPECT_EQ(doc.links[0].innerText, "Spread over lines");
    EXPECT_EQ(doc.links[0].name, QString::fromUtf8("n\xef\xbf\xbd"));
    EXPECT_EQ(doc.links[0].typeName, "HTMLAnchorElement");
}

TEST_F(BrowserTest, SnapshotOfPagesWithoutMarkup)
{
    // The engine builds a document around plain text by itself, so there is a body to read
    // although the server sent no markup.
    server.route("/plain.txt", "just plain text", "text/plain");
    ASSERT_TRUE(openUrl(server.url("/plain.txt")));
    DocumentSnapshot doc = snapshot();
    ASSERT_TRUE(doc.valid);
    EXPECT_TRUE(doc.bodyText.contains("just plain text"));
    EXPECT_TRUE(doc.links.isEmpty());

    ASSERT_TRUE(openUrl(QUrl("about:blank")));
    doc = snapshot();
    ASSERT_TRUE(doc.valid);
    EXPECT_EQ(doc.location, "about:blank");
    // An empty document is still a valid reading; `valid` says that the page was read, not that it
    // holds anything.
    EXPECT_EQ(doc.bodyText, "");
}

struct UrlCase {
    const char* typed;
    const char* expected;   // empty: no address can be made
};

class UserInputUrlTable : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UserInputUrlTable, MakesAnAddressFromTypedText)
{
    // An invalid QUrl turns into an empty string, so the cases with nothing expected pass only if
    // no address was made. The folder matters for relative names only; a file in it called like
    // one of the typed names could change the result.
    const UrlCase c = GetParam();
    const QUrl url = urlFromUserInput(QString::fromUtf8(c.typed), QDir::tempPath());
    EXPECT_EQ(url.toString(), QString::fromUtf8(c.expected)) << c.typed;
}

// Without a scheme, the start of the host name decides: "ftp." gives an ftp address and others
// http. White space around the text is dropped. An absolute path becomes a file address even when
// no such file exists.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UserInputUrlTable,
    ::testing::Values(UrlCase{"example.com", "http://example.com"},
                      UrlCase{"  www.example.org/a?b=1 ", "http://www.example.org/a?b=1"},
                      UrlCase{"ftp.example.net", "ftp://ftp.example.net"},
                      UrlCase{"about:blank", "about:blank"},
                      UrlCase{"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
                      UrlCase{"file:///etc/hostname", "file:///etc/hostname"},
                      UrlCase{"/no/such/file.html", "file:///no/such/file.html"},
                      UrlCase{"", ""}, UrlCase{"   ", ""}));

TEST(UserInputUrl, ExistingFilesBecomeFileAddresses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeFileAt(dir.filePath("page.html"), "<p>x</p>"));
    const QUrl expected = QUrl::fromLocalFile(dir.filePath("page.html"));
    // A full path is found whatever folder is given, and a bare name is looked up in that folder.
    // The bare name is only taken as a file because it exists there; otherwise "page.html" could
    // be read as a host name.
    EXPECT_EQ(urlFromUserInput(dir.filePath("page.html"), QDir::rootPath()), expected);
    EXPECT_EQ(urlFromUserInput("page.html", dir.path()), expected);
}

TEST_F(BrowserTest, TypedAddressTakesFilePathsAboutBlankAndRefusesEmptyText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeFileAt(dir.filePath("local.html"), "<title>Local file</title><p>From disk</p>"));

    // open and openUrl are not used here because the typed path itself must go to navigate, not an
    // address made from it.
    const int before = loadsEnded;
    ASSERT_TRUE(browser->navigate(dir.filePath("local.html")));
    ASSERT_TRUE(waitFor([&] { return loadsEnded > before && !browser->isBusy(); }));
    EXPECT_EQ(browser->locationUrl(), QUrl::fromLocalFile(dir.filePath("local.html")).toString());
    EXPECT_EQ(browser->locationName(), "Local file");

    ASSERT_TRUE(openUrl(QUrl("about:blank")));
    EXPECT_EQ(browser->locationUrl(), "about:blank");

    // Connected only now, after the two real loads, so that it counts nothing but what the refused
    // texts would start.
    int begins = 0;
    QObject::connect(browser.get(), &BrowserControl::downloadBegan, [&] { ++begins; });
    EXPECT_FALSE(browser->navigate(""));
    EXPECT_FALSE(browser->navigate("   "));
    // Gives a download that starts late the time to show itself, as nothing can be waited for when
    // nothing should happen.
    runEventsFor(100);
    EXPECT_EQ(begins, 0);
    EXPECT_FALSE(browser->isBusy());
}

TEST_F(BrowserTest, GoHomeBackAndForward)
{
    server.route("/home.html", "<title>Home</title>");
    browser->setHomeUrl(server.url("/home.html"));
    EXPECT_EQ(browser->homeUrl(), server.url("/home.html"));
    // Noted anew before each step, as the count goes on rising; an old value would let the next
    // wait pass at once.
    int before = loadsEnded;
    browser->goHome();
    ASSERT_TRUE(waitFor([&] { return loadsEnded > before && !browser->isBusy(); }));
    EXPECT_EQ(browser->locationName(), "Home");

    ASSERT_TRUE(open("/next.html", "<title>Next</title>"));
    before = loadsEnded;
    browser->goBack();
    // The name is part of the condition, as the move through the history is only done once the
    // other page's title is there.
    ASSERT_TRUE(waitFor([&] { return loadsEnded > before && browser->locationName() == "Home"; }));
    before = loadsEnded;
    browser->goForward();
    ASSERT_TRUE(waitFor([&] { return loadsEnded > before && browser->locationName() == "Next"; }));
}

// The order of the fields matters: Tab goes from "who" to "pw", then to the select and then to the
// link, and the tests below rely on it.
const QByteArray kFieldsPage = R"(<!doctype html><title>Fields</title>
<form><input type="text" name="who" value=""><input type="password" name="pw">
<select name="s"><option>One</option><option>Two</option></select></form>
<a href="/elsewhere.html">Elsewhere</a>)";

TEST_F(BrowserTest, RealFocusAndTypingRaiseElementEvents)
{
    ASSERT_TRUE(open("/fields.html", kFieldsPage));
    // Taken before any key is sent, so that the ids in the events can be compared with those of a
    // reading.
    const DocumentSnapshot doc = snapshot();
    ASSERT_EQ(doc.forms.size(), 1);
    ASSERT_EQ(doc.forms[0].elements.size(), 3);
    focusPage();

    ASSERT_TRUE(tabUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0].kind, ElementEvent::Kind::Focus);
    EXPECT_EQ(events[0].element.id, doc.forms[0].elements[0].id);
    EXPECT_EQ(events[0].element.name, "who");

    QTest::keyClicks(pageWidget(), "abc");
    // Each key brings an event of its own, with the value so far, so the wait goes on until the
    // one with the whole "abc" has come. The caret then stands after three characters, with
    // nothing selected.
    ASSERT_TRUE(waitFor([&] {
        return !events.empty() && events.back().kind == ElementEvent::Kind::KeyUp
               && events.back().element.value == "abc";
    }));
    EXPECT_EQ(events.back().element.id, doc.forms[0].elements[0].id);
    EXPECT_EQ(events.back().selectionStart, 3);
    EXPECT_EQ(events.back().selectionEnd, 3);

    // Leaving the field reports its change.
    QTest::keyClick(pageWidget(), Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] { return find(ElementEvent::Kind::Change, "who") != nullptr; }));
    EXPECT_EQ(find(ElementEvent::Kind::Change, "who")->element.value, "abc");

    // A password field reports neither its value nor where its caret is.
    QTest::keyClicks(pageWidget(), "hidden");
    // One event for each of the six letters of "hidden". The events must come, only without a
    // value and with both caret positions at 0, so that the length of the password does not show
    // either.
    ASSERT_TRUE(waitFor([&] { return count(ElementEvent::Kind::KeyUp, "pw") >= 6; }));
    // Goes through every event so far, so the focus event of the field is held to the same rule as
    // its keys.
    for (const ElementEvent& e : events) {
        if (e.element.name != "pw")
            continue;
        EXPECT_EQ(e.element.type, "password");
        EXPECT_EQ(e.element.value, "");
        EXPECT_EQ(e.selectionStart, 0);
        EXPECT_EQ(e.selectionEnd, 0);
    }

    // A changed choice of a select.
    QTest::keyClick(pageWidget(), Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] { return find(ElementEvent::Kind::Focus, "s") != nullptr; }));
    QTest::keyClick(pageWidget(), Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return find(ElementEvent::Kind::Change, "s") != nullptr; }));
    // Safe to hold over the next lines, as the event loop does not run between them and no event
    // can be added.
    const ElementEvent* change = find(ElementEvent::Kind::Change, "s");
    EXPECT_EQ(change->element.id, doc.forms[0].elements[2].id);
    EXPECT_EQ(change->element.selectedIndex, 1);
    EXPECT_EQ(change->element.options, QStringList({"One", "Two"}));

    // Links raise focus events too, under the id the reading gave them, also
    // after the engine has collected its garbage many times over.
    runInPage("for (var k = 0, kept = []; k < 40; ++k) { var a = [];"
              " for (var i = 0; i < 100000; ++i) a.push({ i: i, s: 'x' + i }); kept.push(a.length); }"
              " kept.length",
              QWebEngineScript::ApplicationWorld);
    // Only now, so that the focus event looked for below must come from the Tab that follows.
    events.clear();
    QTest::keyClick(pageWidget(), Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] {
        // Looked up by id, as the link has no name that `find` could use. The id comes from the
        // reading taken before the memory was filled and freed, so it must have lasted through
        // that.
        return std::any_of(events.begin(), events.end(), [&](const ElementEvent& e) {
            return e.kind == ElementEvent::Kind::Focus && e.element.id == doc.links[0].id;
        });
    }));
    // Other events may be in the list as well, such as the change of focus away from the select,
    // so only the link's are looked at.
    for (const ElementEvent& e : events)
        if (e.element.id == doc.links[0].id) {
            EXPECT_EQ(e.element.typeName, "HTMLAnchorElement");
            EXPECT_EQ(e.element.href, server.url("/elsewhere.html").toString());
        }
}

TEST_F(BrowserTest, PageScriptsCannotReachTheChannel)
{
    // The script runs while the page is being parsed, so it sees what exists at the earliest
    // moment. `typeof` on a name that is not defined gives "undefined" without an error, and the
    // last entry tests `window.qt` first for the same reason.
    const QByteArray probe = R"(<!doctype html><title>probe</title><script>
document.title = [typeof qt, typeof QWebChannel, typeof window.__orlavo,
                  typeof (window.qt && window.qt.webChannelTransport)].join(',');
</script>)";
    ASSERT_TRUE(open("/probe.html", probe));
    EXPECT_EQ(browser->locationName(), "undefined,undefined,undefined,undefined");
    // Asked again after the load, in the page's own world, in case something was added later on.
    EXPECT_EQ(runInPage("typeof qt + ',' + typeof window.orlavoEvents").toString(),
              "undefined,undefined");
}

// A value put into a script reaches it as the same text, whatever it holds:
// none of these ends the string it is in and runs as code.
TEST_F(BrowserTest, AFieldIdPutIntoAScriptStaysTextWhateverItHolds)
{
    ASSERT_TRUE(open("/form.html", kFormPage));
    const DocumentSnapshot doc = snapshot();
    ASSERT_FALSE(doc.forms.isEmpty());
    ASSERT_FALSE(doc.forms[0].elements.isEmpty());
    const ElementInfo& user = doc.forms[0].elements[0];
    // Evaluates to "undefined" as long as no part of an id has run as code, since each of the
    // texts below would set that variable.
    const QString injected = QStringLiteral("typeof window.__injected");
    const QString inWorld = QStringLiteral("document.activeElement && document.activeElement.name");

    // Each text could end a different kind of context: both kinds of quotes, an escaped quote, a
    // script element, a line break, U+2028, which scripts long counted as a line break, and a
    // template string. The last one starts with a real id, so a lookup that stopped at the quote
    // would find the field.
    const QStringList hostile = {
        QStringLiteral("\"); window.__injected = 1; (\""),
        QStringLiteral("'); window.__injected = 1; ('"),
        QStringLiteral("\\\"); window.__injected = 1; //"),
        QStringLiteral("</script><script>window.__injected = 1</script>"),
        QStringLiteral("e1\nwindow.__injected = 1"),
        QString(QChar(0x2028)) + QStringLiteral("window.__injected = 1"),
        QStringLiteral("${window.__injected = 1}"),
        user.id + QStringLiteral("\")"),
    };
    for (const QString& id : hostile) {
        SCOPED_TRACE(id.toStdString());
        // The answer must be false and not empty: the script ran to its end and found no field
        // with such an id. A script that failed to parse would give no boolean.
        EXPECT_EQ(runInPage(PageScripts::focusField(id), QWebEngineScript::ApplicationWorld),
                  QVariant(false));
        // Both worlds are asked, as code could run in the one the script was sent to or, by way of
        // a script element, in the page's own.
        EXPECT_EQ(runInPage(injected, QWebEngineScript::ApplicationWorld).toString(), "undefined");
        EXPECT_EQ(runInPage(injected).toString(), "undefined");
        EXPECT_NE(runInPage(inWorld, QWebEngineScript::ApplicationWorld).toString(), user.name);
    }
    // And a real id still reaches its field.
    EXPECT_EQ(runInPage(PageScripts::focusField(user.id), QWebEngineScript::ApplicationWorld),
              QVariant(true));
    EXPECT_EQ(runInPage(inWorld, QWebEngineScript::ApplicationWorld).toString(), user.name);
}

TEST_F(BrowserTest, SyntheticEventFloodIsIgnoredAndFocusLoopsAreCapped)
{
    ASSERT_TRUE(open("/fields.html", kFieldsPage));
    focusPage();
    // The UI thread keeps running its timers throughout.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    sinceTick.start();
    ticker.start(20);

    // Makes 15000 events, three in each of 5000 rounds. Events made by a script carry isTrusted
    // false, which tells them from the engine's own.
    runInPage(R"(
var inputs = document.querySelectorAll('input');
for (var i = 0; i < 5000; ++i) {
  var el = inputs[i % 2];
  el.dispatchEvent(new FocusEvent('focusin', { bubbles: true }));
  el.dispatchEvent(new KeyboardEvent('keyup', { bubbles: true, key: 'a' }));
  el.dispatchEvent(new Event('change', { bubbles: true }));
}
1;)");
    // Real keys afterwards arrive, and nothing before them did. The Tab that
    // brought the focus goes up in the field but went down elsewhere, and a
    // modifier alone moves no caret: neither is reported going up.
    ASSERT_TRUE(tabUntil([&] { return find(ElementEvent::Kind::Focus, "who") != nullptr; }));
    QTest::keyClick(pageWidget(), Qt::Key_Shift);
    QTest::keyClick(pageWidget(), Qt::Key_End);
    ASSERT_TRUE(waitFor([&] { return find(ElementEvent::Kind::KeyUp, "who") != nullptr; }));
    // Exactly two: the focus of "who" and the End key going up. A single event let through from
    // the flood, or one for Tab or Shift, would make it more.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, ElementEvent::Kind::Focus);
    EXPECT_EQ(events[0].element.name, "who");

    // Focus moved by the page's script in a tight loop: the events are the
    // engine's own, so they count, but only a budget per second gets through
    // and the last one is delivered when the next second begins.
    events.clear();
    // The last call has i = 1999, which is odd, so the focus ends on the password field, and the
    // final report must name it. The script returns how many focus events it saw itself and how
    // long the loop took.
    const QVariantList loop = runInPage(R"(
var inputs = document.querySelectorAll('input'), seen = 0, start = Date.now();
document.addEventListener('focusin', function (e) { if (e.isTrusted) ++seen; });
for (var i = 0; i < 2000; ++i) inputs[i % 2].focus();
[seen, Date.now() - start];)").toList();
    ASSERT_EQ(loop.size(), 2);
    EXPECT_GE(loop[0].toInt(), 1999);   // the first call finds the focus already there
    ASSERT_TRUE(waitFor([&] {
        return !events.empty() && events.back().element.name == "pw";
    }, 3000));
    // Leaves time for events that are still on their way, so that the upper limit below is tested
    // against all of them.
    runEventsFor(100);
    // A budget of 20 for each second the loop touched (two for a quick loop;
    // more on a loaded machine), and one coalesced report.
    const auto seconds = std::size_t(loop[1].toLongLong() / 1000) + 2;
    EXPECT_LE(events.size(), 20 * seconds + 1);
    EXPECT_LT(longestGap, 500);
}

// Closes the first modal message box with its button `which` once it shows,
// recording its text.
void answerBox(QMessageBox::StandardButton which, QString* text)
{
    // A modal box holds up whoever opened it, so it has to be answered from a timer that was
    // started before. The timer lives on the heap because it outlasts this function, and `text`
    // must stay valid until a box has been answered.
    auto poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, which, text] {
        // Null while there is no modal window, and also when the modal window is something other
        // than a message box; the timer then simply tries again.
        auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->text();
        if (QAbstractButton* b = box->button(which))
            b->click();
        poll->stop();
        // Deleted later and not at once, as this code runs inside the timer's own signal.
        poll->deleteLater();
    });
    poll->start();
}

TEST_F(BrowserTest, ABurstOverTheBudgetStillNamesTheFieldLandedOn)
{
    // The loop moves the focus 60 times, against a budget of 20 a second, and ends with i = 59 on
    // the password field. One Tab from there leads to the select.
    ASSERT_TRUE(open("/fields.html", kFieldsPage));
    focusPage();
    // The page spends this second's budget; then the user tabs on from the
    // password field to the select. Its focus must not be lost behind the
    // key-up of the same Tab.
    runInPage(R"(
var inputs = document.querySelectorAll('input');
for (var i = 0; i < 60; ++i) inputs[i % 2].focus();
1;)");
    // Drops what the burst itself brought. A late report of the password field may still arrive,
    // so the wait looks for the select by name.
    events.clear();
    EXPECT_TRUE(tabUntil([&] { return find(ElementEvent::Kind::Focus, "s") != nullptr; }));
}

TEST_F(BrowserTest, PageDialogsGoThroughMessageBoxes)
{
    const struct {
        const char* path;
        const char* question;
        QMessageBox::StandardButton answer;
        const char* title;   // what the page made of the answer
    } cases[] = {
        {"/confirm.html", "Proceed?", QMessageBox::Ok, "yes"},
        {"/confirm2.html", "Again?", QMessageBox::Cancel, "no"},
    };
    // Outside the loop, as the timer in answerBox writes to it through a pointer.
    QString shown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Before the page is opened, because its script asks during the load and waits there for
        // the answer.
        answerBox(c.answer, &shown);
        ASSERT_TRUE(open(c.path, QByteArray("<title>t</title><script>document.title = confirm('") + c.question
                                     + "') ? 'yes' : 'no';</script>"));
        // The title is what shows that the answer got back into the page: OK makes confirm return
        // true and the title "yes", Cancel gives false and "no".
        ASSERT_TRUE(waitFor([&] { return browser->locationName() == QLatin1String(c.title); }));
        EXPECT_EQ(shown, QLatin1String(c.question));
    }
}

TEST_F(BrowserTest, EndlessPageDialogsAreCutShort)
{
    BoxCatcher boxes(5);   // the page's alerts, answered as they come
    ASSERT_TRUE(open("/alerts.html", "<title>a</title><script>"
                                     "for (var i = 0; i < 50; ++i) alert('again ' + i);"
                                     "document.title = 'through';</script>"));
    // The title is set only after all 50 alert calls have returned, so the script must go on even
    // when its boxes are no longer shown.
    ASSERT_TRUE(waitFor([&] { return browser->locationName() == "through"; }));
    // At least one box must be shown, or the page's dialogs would be lost altogether; the upper
    // limit is far below the 50 asked for.
    EXPECT_GE(boxes.texts.size(), 1);
    EXPECT_LE(boxes.texts.size(), 6);
}

TEST_F(BrowserTest, BoxesAndLoadsTheUserAsksForAreNeverCutShort)
{
    // Collects the sentences given when a page is stopped. It must still be empty at the end,
    // although both loops go to twice the limit for what a page does by itself.
    QStringList stopped;
    QObject::connect(browser.get(), &BrowserControl::pageStopped,
                     [&](const QString& sentence) { stopped << sentence; });
    BoxCatcher boxes(5);   // the page's alerts, answered as they come
    // A box for each press of the page's button: the user asks every time.
    ASSERT_TRUE(open("/ask.html", "<title>Ask</title><button id='b' onclick=\"alert('Asked')\">Ask</button>"
                                  "<script>document.getElementById('b').focus();</script>"));
    for (int press = 1; press <= 2 * WebPage::kMaxUnpromptedDialogs; ++press) {
        // Right after a load or a box the engine may drop a key: pressed again then.
        bool shown = false;
        for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
            focusPage();
            QTest::keyClick(pageWidget(), Qt::Key_Space);
            // At least as many boxes as presses, not exactly as many, since a key that seemed lost
            // may be taken after all and bring a box of its own.
            shown = waitFor([&] { return boxes.texts.size() >= press; }, 1000);
        }
        ASSERT_TRUE(shown) << press;
    }

    // Links the user follows in the page, one after the other, are no loop.
    server.route("/a.html", "<title>A</title><a id='l' href='/b.html'>To B</a>"
                            "<script>document.getElementById('l').focus();</script>");
    server.route("/b.html", "<title>B</title><a id='l' href='/a.html'>To A</a>"
                            "<script>document.getElementById('l').focus();</script>");
    ASSERT_TRUE(openUrl(server.url("/a.html")));
    for (int follow = 0; follow < 2 * WebPage::kMaxAutomaticLoads; ++follow) {
        // The two pages link to each other, so the title now shown tells which one must come next.
        const QString next = browser->locationName() == "A" ? "B" : "A";
        // Right after a load the engine may drop a key: pressed again then.
        const int loadsBefore = loadsEnded;
        bool started = false;
        for (int attempt = 0; attempt < 3 && !started; ++attempt) {
            focusPage();
            runInPage("document.getElementById('l').focus()");
            QTest::keyClick(pageWidget(), Qt::Key_Return);
            // A quick load may be over before it is seen as busy, so an ended load counts as
            // started too.
            started = waitFor([&] { return browser->isBusy() || loadsEnded > loadsBefore; }, 1000);
        }
        ASSERT_TRUE(started) << follow;
        ASSERT_TRUE(waitFor([&] { return browser->locationName() == next && !browser->isBusy(); }))
            << follow;
    }
    EXPECT_EQ(stopped, QStringList{});
}

TEST_F(BrowserTest, ARendererStuckInAScriptIsReplacedByTheNextNavigation)
{
    // Counted over the whole test, not for each case: replacing the renderer must not be reported
    // as a crash in either of them.
    int notAnswering = 0, crashes = 0;
    QObject::connect(browser.get(), &BrowserControl::pageNotAnswering, [&] { ++notAnswering; });
    QObject::connect(browser.get(), &BrowserControl::pageCrashed, [&] { ++crashes; });
    server.route("/next.html", "<title>Next</title><p>Same site</p>");
    const struct {
        const char* name;
        QByteArray page;
        bool loading;   // the script holds the load itself
    } cases[] = {
        {"while loading", "<title>Stuck</title><script>for (;;) {}</script>", true},
        {"after loading", "<title>Stuck</title><script>setTimeout(function () { for (;;) {} }, 0);"
                          "</script>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back for each case, since the wait below asks for exactly one report.
        notAnswering = 0;
        server.route("/stuck.html", c.page);
        // Starts each case from a page of the same site that answers, so the stuck page follows a
        // working one.
        ASSERT_TRUE(openUrl(server.url("/next.html")));
        ASSERT_TRUE(browser->navigate(server.url("/stuck.html").toString()));
        if (c.loading) {
            // Still loading, and the user is told it does not answer.
            ASSERT_TRUE(waitFor([&] { return notAnswering == 1; }, 10000));
            EXPECT_TRUE(browser->isBusy());
        } else {
            // The endless loop starts from a timer, after the load, so the load itself can end and
            // the title arrive. There is no report to wait for here.
            ASSERT_TRUE(waitFor([&] { return browser->locationName() == "Stuck" && !browser->isBusy(); }));
        }
        // The next page of the same site comes in all the same, without a word of a crash.
        ASSERT_TRUE(browser->navigate(server.url("/next.html").toString()));
        // A limit of 3000 ms, as the new page must not wait for the endless script to give way.
        ASSERT_TRUE(waitFor([&] { return browser->locationName() == "Next" && !browser->isBusy(); }, 3000));
        // A script that gets an answer proves that the page has a working renderer, beyond the
        // title having come in.
        EXPECT_EQ(runInPage("document.body.innerText").toString(), "Same site");
        EXPECT_EQ(crashes, 0);
    }
}

TEST_F(BrowserTest, NewWindowLinksOpenInTheSameViewAndScriptPopupsDoNot)
{
    server.route("/popup.html", "<title>Popup</title>");
    ASSERT_TRUE(open("/opener.html",
                     "<title>Opener</title><script>window.open('/popup.html');</script>"
                     "<a href='/popup.html' target='_blank'>Open</a>"));
    // Leaves a window that the script might open the time to load. No request for its page shows
    // that it was not even opened out of sight.
    runEventsFor(200);
    EXPECT_EQ(browser->locationName(), "Opener");
    EXPECT_EQ(server.requestCount("/popup.html"), 0);

    // The same address is now opened by a key press of the user, and the link asks for a new
    // window with its target. The control's own address must change, as there is no second view.
    focusPage();
    QTest::keyClick(pageWidget(), Qt::Key_Tab);
    QTest::keyClick(pageWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return browser->locationName() == "Popup"; }));
    EXPECT_EQ(browser->locationUrl(), server.url("/popup.html").toString());
}

TEST_F(BrowserTest, SaveAsAsksWhereAndWritesThePage)
{
    ASSERT_TRUE(open("/save.html", "<title>Saved page</title><p>Keep this text</p>"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    browser->saveAs();
    // Guarded, because the dialog is deleted after use and the waits below run the event loop
    // while that may happen. It exists as soon as saveAs returns, but shows only later.
    QPointer<QFileDialog> dialog = browser->saveDialog();
    ASSERT_FALSE(dialog.isNull());
    ASSERT_TRUE(waitFor([&] { return dialog && dialog->isVisible(); }, 5000));
    const QString offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    // Only the start is fixed: the title comes from the page, while the ending depends on the
    // format offered.
    EXPECT_TRUE(offered.startsWith("Saved page")) << offered.toStdString();
    // The dialog's own API chooses the folder; the offered name stays.
    dialog->setDirectory(dir.path());
    const QString target = dir.filePath(offered);
    ASSERT_EQ(dialog->selectedFiles().value(0), target);
    // accept() is a protected slot of the dialog: invoked as a slot.
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "accept"));
    // The file is written after the dialog has closed, and it can exist before it is complete, so
    // the wait looks for the text in it and not for the file alone.
    const bool saved = waitFor([&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("Keep this text");
    });
    ASSERT_TRUE(saved);
    // The guarded pointer turns null once the dialog has been deleted, which shows that none is
    // left behind after saving.
    EXPECT_TRUE(waitFor([&] { return dialog.isNull(); }, 5000));
}

TEST_F(BrowserTest, EngineVersions)
{
    // Both are static and need no page. Only the form is checked, the major version for one and
    // leading digits for the other, so that an update within the same major version does not break
    // the test.
    EXPECT_TRUE(BrowserControl::engineVersion().startsWith("6."));
    EXPECT_TRUE(BrowserControl::chromiumVersion().contains(QRegularExpression("^\\d+\\.")));
}

} // namespace
