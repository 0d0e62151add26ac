// The DevTools channel on a real browser control: commands and their
// answers, failures, and that the page inspected through it never notices:
// its `debugger;` statements never pause it, it cannot tell that an
// inspector is attached, and the bundled frontend never starts.
#include "platform/web/BrowserControl.h"
#include "platform/web/DevToolsChannel.h"

#include "TestHttpServer.h"
#include "WaitFor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <optional>

namespace {

class DevToolsChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        browser = std::make_unique<BrowserControl>(nullptr);
        browser->view()->resize(800, 600);
        browser->view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(browser->view()));
        QObject::connect(browser.get(), &BrowserControl::loadEnded, [this] { ++loadsEnded; });
    }

    bool open(const QString& path, const QByteArray& html)
    {
        server.route(path, html);
        const int before = loadsEnded;
        if (!browser->navigate(server.url(path).toString()))
            return false;
        return waitFor([&] { return loadsEnded > before && !browser->isBusy(); });
    }

    QWebEnginePage* page() const { return browser->view()->page(); }

    // The answer to one command, waited for.
    std::optional<DevToolsChannel::Answer> ask(DevToolsChannel& channel, const QString& method,
                                               const QJsonObject& params = {},
                                               const QString& shaper = {})
    {
        std::optional<DevToolsChannel::Answer> answer;
        channel.call(method, params, [&](const DevToolsChannel::Answer& a) { answer = a; }, nullptr,
                     shaper);
        waitFor([&] { return answer.has_value(); }, 15000);
        return answer;
    }

    // What the page's own script says, read through the page.
    QString pageValue(const QString& script)
    {
        std::optional<QString> value;
        page()->runJavaScript(script, [&](const QVariant& v) { value = v.toString(); });
        waitFor([&] { return value.has_value(); }, 10000);
        return value.value_or(QStringLiteral("(no answer)"));
    }

    TestHttpServer server;
    std::unique_ptr<BrowserControl> browser;
    int loadsEnded = 0;
};

} // namespace

TEST_F(DevToolsChannelTest, CommandsAreAnsweredInTurnAndFailuresComeBackOnce)
{
    ASSERT_TRUE(open("/a.html", TestHttpServer::htmlPage("First", "<p>Words.</p>")));
    DevToolsChannel channel(*page());
    // Calls made before the channel opens wait for it.
    EXPECT_FALSE(channel.isOpen());
    const auto enabled = ask(channel, "Accessibility.enable");
    ASSERT_TRUE(enabled);
    EXPECT_TRUE(enabled->ok) << enabled->error.toStdString();
    EXPECT_TRUE(channel.isOpen());

    const auto root = ask(channel, "Accessibility.getRootAXNode");
    ASSERT_TRUE(root && root->ok);
    const QJsonObject node = root->result.value("node").toObject();
    EXPECT_EQ(node.value("role").toObject().value("value").toString(), "RootWebArea");
    EXPECT_EQ(node.value("name").toObject().value("value").toString(), "First");

    // A shaper in the devtools page sends only what it returns.
    channel.addShaper("roleOnly", "function(r) { return {role: r.node.role.value}; }");
    const auto shaped = ask(channel, "Accessibility.getRootAXNode", {}, "roleOnly");
    ASSERT_TRUE(shaped && shaped->ok);
    EXPECT_EQ(shaped->result, (QJsonObject{{"role", "RootWebArea"}}));

    // A procedure carries out several commands in the devtools page and
    // sends back what it makes of them; a failing command fails it.
    channel.addProcedure("rootAndChildren", R"(async function(args, command) {
        const root = (await command('Accessibility.getRootAXNode', {})).node;
        const kids = await command('Accessibility.getChildAXNodes', {id: root.nodeId});
        return {title: root.name.value, word: args.word, count: kids.nodes.length};
    })");
    std::optional<DevToolsChannel::Answer> ran;
    channel.run("rootAndChildren", {{"word", "hello"}}, [&](const DevToolsChannel::Answer& a) { ran = a; });
    ASSERT_TRUE(waitFor([&] { return ran.has_value(); }, 10000));
    ASSERT_TRUE(ran->ok) << ran->error.toStdString();
    EXPECT_EQ(ran->result.value("title").toString(), "First");
    EXPECT_EQ(ran->result.value("word").toString(), "hello");
    EXPECT_GT(ran->result.value("count").toInt(), 0);
    channel.addProcedure("fails", "async function(args, command) { await command('Nowhere.nothing', {}); return {}; }");
    ran.reset();
    channel.run("fails", {}, [&](const DevToolsChannel::Answer& a) { ran = a; });
    ASSERT_TRUE(waitFor([&] { return ran.has_value(); }, 10000));
    EXPECT_FALSE(ran->ok);

    // An unknown command and a shaper that throws are errors, not answers.
    const auto unknown = ask(channel, "Nowhere.nothing");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->ok);
    EXPECT_FALSE(unknown->error.isEmpty());
    channel.addShaper("throws", "function(r) { throw new Error('no'); }");
    const auto thrown = ask(channel, "Accessibility.getRootAXNode", {}, "throws");
    ASSERT_TRUE(thrown);
    EXPECT_FALSE(thrown->ok);

    // A callback tied to an object that went is never run; the others are.
    int run = 0;
    {
        QObject gone;
        channel.call("Accessibility.getRootAXNode", {}, [&](const DevToolsChannel::Answer&) { ++run; }, &gone);
    }
    QObject kept;
    bool keptRun = false;
    channel.call("Accessibility.getRootAXNode", {}, [&](const DevToolsChannel::Answer&) { keptRun = true; }, &kept);
    ASSERT_TRUE(waitFor([&] { return keptRun; }, 10000));
    EXPECT_EQ(run, 0);
    EXPECT_EQ(channel.pendingCount(), 0);
}

TEST_F(DevToolsChannelTest, AnUnansweredCommandTimesOutOnceAndALargeAnswerArrivesWhole)
{
    // A page of 20,000 paragraphs: its whole tree is several megabytes.
    QByteArray body;
    for (int i = 0; i < 20000; ++i)
        body += "<p>Paragraph number " + QByteArray::number(i) + "</p>";
    ASSERT_TRUE(open("/big.html", TestHttpServer::htmlPage("Big", QString::fromUtf8(body))));
    DevToolsChannel channel(*page());
    ASSERT_TRUE(ask(channel, "Accessibility.enable"));

    int calls = 0;
    std::optional<DevToolsChannel::Answer> late;
    // No command is answered in no time at all.
    channel.call("Accessibility.getFullAXTree", {}, [&](const DevToolsChannel::Answer& a) {
        ++calls;
        late = a;
    }, nullptr, QString(), 0);
    ASSERT_TRUE(waitFor([&] { return late.has_value(); }, 10000));
    EXPECT_FALSE(late->ok);
    const auto whole = ask(channel, "Accessibility.getFullAXTree");
    ASSERT_TRUE(whole && whole->ok) << (whole ? whole->error.toStdString() : "no answer");
    EXPECT_GT(whole->result.value("nodes").toArray().size(), 40000);
    EXPECT_EQ(calls, 1);
}

// An answer longer than a piece crosses in pieces and is put together
// intact: escapes, and surrogate pairs split across a piece's end (the pad
// moves where the pieces end), at sizes around one piece and of many.
TEST_F(DevToolsChannelTest, ALongAnswerComesInPiecesAndIsPutTogetherIntact)
{
    ASSERT_TRUE(open("/a.html", TestHttpServer::htmlPage("Pieces", "<p>Words.</p>")));
    DevToolsChannel channel(*page());
    channel.addProcedure("text", "async function(args) { return {text: args.pad + args.unit.repeat(args.count)}; }");
    const qsizetype piece = DevToolsChannel::kAnswerPieceChars;
    struct Case {
        QString unit;
        qsizetype count;
        QString pad;
    };
    const Case cases[] = {
        {"x", 100, ""},                                     // one message
        {"x", piece - 40, ""},                              // about one piece
        {"x", piece + 1, ""},                               // just over
        {QString::fromUtf8("\xF0\x9F\x98\x80"), piece * 3 / 2, ""},   // pairs across ends
        {QString::fromUtf8("\xF0\x9F\x98\x80"), piece * 3 / 2, "p"},
        {QString::fromUtf8("a\xF0\x9F\x98\x80\"\\\n"), piece * 2, "q"},   // many pieces
    };
    for (const Case& c : cases) {
        std::optional<DevToolsChannel::Answer> answer;
        channel.run("text", {{"unit", c.unit}, {"count", double(c.count)}, {"pad", c.pad}},
                    [&](const DevToolsChannel::Answer& a) { answer = a; });
        ASSERT_TRUE(waitFor([&] { return answer.has_value(); }, 20000)) << c.count;
        ASSERT_TRUE(answer->ok) << answer->error.toStdString();
        const QString text = answer->result.value("text").toString();
        EXPECT_EQ(text.size(), c.pad.size() + c.unit.size() * c.count) << c.count;
        EXPECT_TRUE(text == c.pad + c.unit.repeated(c.count)) << c.count << " " << c.pad.toStdString();
    }
    EXPECT_EQ(channel.pendingCount(), 0);
}

// A command's answer bigger than the engine's own chunks (it cuts messages
// of more than 32 MB) comes through whole, in any script: its chunks are
// counted in UTF-8 bytes, as the engine counts them.
TEST_F(DevToolsChannelTest, AnAnswerTheEngineSendsInChunksArrivesWhole)
{
    ASSERT_TRUE(open("/a.html", TestHttpServer::htmlPage("Chunks", "<p>Words.</p>")));
    DevToolsChannel channel(*page());
    channel.addProcedure("evaluated", R"(async function(args, command) {
        const expression = JSON.stringify(args.unit) + '.repeat(' + args.count + ')';
        const answer = await command('Runtime.evaluate', {expression: expression, returnByValue: true});
        const value = answer.result.value;
        return {length: value.length, same: value === args.unit.repeat(args.count)};
    })");
    struct Case {
        const char* unit;
        double count;   // 40 MB in UTF-8 each
    };
    const Case cases[] = {{"x", 40e6}, {"\xC3\xA9", 20e6}, {"a\xE2\x82\xAC\xF0\x9F\x98\x80", 5e6}};
    for (const Case& c : cases) {
        const QString unit = QString::fromUtf8(c.unit);
        std::optional<DevToolsChannel::Answer> answer;
        channel.run("evaluated", {{"unit", unit}, {"count", c.count}},
                    [&](const DevToolsChannel::Answer& a) { answer = a; }, nullptr, 30000);
        ASSERT_TRUE(waitFor([&] { return answer.has_value(); }, 40000)) << c.unit;
        ASSERT_TRUE(answer->ok) << c.unit << ": " << answer->error.toStdString();
        EXPECT_EQ(answer->result.value("length").toDouble(), double(unit.size()) * c.count) << c.unit;
        EXPECT_TRUE(answer->result.value("same").toBool()) << c.unit;
    }
}

// A procedure run given up stops sending commands: when the object its
// caller tied it to goes, and at its timeout. It counts its steps in the
// devtools page; the count stands still once it is given up.
TEST_F(DevToolsChannelTest, AProcedureGivenUpStopsWorking)
{
    ASSERT_TRUE(open("/a.html", TestHttpServer::htmlPage("Steps", "<p>Words.</p>")));
    DevToolsChannel channel(*page());
    channel.addProcedure("steps", R"(async function(args, command) {
        window.steps = window.steps || {};
        window.steps[args.name] = 0;
        for (let i = 0; i < 1000000; ++i) {
            await command('Runtime.evaluate', {expression: '1'});
            window.steps[args.name] = i + 1;
        }
        return {};
    })");
    const auto steps = [&](const QString& name) {
        std::optional<int> count;
        channel.devToolsPage()->runJavaScript(
            QStringLiteral("(window.steps || {})[%1] || 0").arg(QString::fromLatin1(QJsonDocument(QJsonArray{name}).toJson(QJsonDocument::Compact)) + "[0]"),
            [&](const QVariant& v) { count = v.toInt(); });
        waitFor([&] { return count.has_value(); }, 5000);
        return count.value_or(-1);
    };
    enum class GivenUp { ContextGone, TimedOut };
    for (const GivenUp how : {GivenUp::ContextGone, GivenUp::TimedOut}) {
        const QString name = how == GivenUp::ContextGone ? "gone" : "late";
        auto context = std::make_unique<QObject>();
        bool answered = false;
        channel.run("steps", {{"name", name}}, [&](const DevToolsChannel::Answer&) { answered = true; },
                    context.get(), how == GivenUp::TimedOut ? 1500 : 60000);
        ASSERT_TRUE(waitFor([&] { return steps(name) >= 10; }, 10000)) << name.toStdString();
        if (how == GivenUp::ContextGone)
            context.reset();
        else
            ASSERT_TRUE(waitFor([&] { return answered; }, 10000));
        EXPECT_EQ(channel.pendingCount(), 0) << name.toStdString();
        runEventsFor(300);
        const int stopped = steps(name);
        runEventsFor(500);
        EXPECT_EQ(steps(name), stopped) << name.toStdString();
        EXPECT_EQ(answered, how == GivenUp::TimedOut) << name.toStdString();
    }
    // The channel goes on answering.
    const auto two = ask(channel, "Runtime.evaluate", {{"expression", "1 + 1"}, {"returnByValue", true}});
    ASSERT_TRUE(two && two->ok);
    EXPECT_EQ(two->result.value("result").toObject().value("value").toInt(), 2);
}

// A page that stops at `debugger;` on load, in a loop and in a timer, and
// one that tries to see an inspector by what a console would do with an
// element: neither notices the channel, which never starts the debugger or
// the console, nor the frontend that would.
TEST_F(DevToolsChannelTest, ThePageNeverPausesAndCannotTellItIsInspected)
{
    ASSERT_TRUE(open("/debugger.html", TestHttpServer::htmlPage("Debugger", R"(
<p>Stops.</p>
<script>
debugger;
window.ticks = 0;
window.detected = false;
var probe = document.createElement('div');
Object.defineProperty(probe, 'id', {get: function() { window.detected = true; return 'x'; }});
setInterval(function() {
  debugger;
  var before = performance.now();
  debugger;
  if (performance.now() - before > 100) window.detected = true;
  console.log(probe);
  console.dir(probe);
  for (var i = 0; i < 3; ++i) { debugger; }
  window.ticks++;
}, 5);
</script>)")));
    DevToolsChannel channel(*page());
    ASSERT_TRUE(ask(channel, "Accessibility.enable"));
    ASSERT_TRUE(ask(channel, "Accessibility.getRootAXNode"));
    const int ticks = pageValue("String(window.ticks)").toInt();
    // The page runs on: its timer keeps ticking while the channel is open.
    ASSERT_TRUE(waitFor([&] { return pageValue("String(window.ticks)").toInt() > ticks + 20; }, 10000));
    EXPECT_EQ(pageValue("String(window.detected)"), "false");

    // The bundled frontend never ran: none of its modules was loaded.
    std::optional<QString> frontend;
    channel.devToolsPage()->runJavaScript(
        "String(document.querySelectorAll('script:not([type=\"text/plain\"])').length"
        " + '/' + typeof window.Main)",
        [&](const QVariant& v) { frontend = v.toString(); });
    ASSERT_TRUE(waitFor([&] { return frontend.has_value(); }, 10000));
    EXPECT_EQ(*frontend, "0/undefined");

    // A new page loads and runs under the channel just the same.
    ASSERT_TRUE(open("/debugger2.html", TestHttpServer::htmlPage("Again", R"(
<script>debugger; window.ran = 'yes'; debugger;</script>)")));
    EXPECT_EQ(pageValue("String(window.ran)"), "yes");
    const auto root = ask(channel, "Accessibility.getRootAXNode");
    ASSERT_TRUE(root && root->ok);
    EXPECT_EQ(root->result.value("node").toObject().value("name").toObject().value("value").toString(), "Again");
}
