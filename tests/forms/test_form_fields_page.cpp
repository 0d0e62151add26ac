// The form speakers on a real page: served from 127.0.0.1, read by the real
// browser control, focused with Tab and typed into with real key presses.
#include "PageKeys.h"
#include "TestHttpServer.h"
#include "WaitFor.h"
#include "forms/FormFields.h"
#include "platform/web/BrowserControl.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QByteArray kFormPage = R"(<!DOCTYPE html>
<html><head><title>Order</title></head><body>
<form id="order">
Search: <input type="text" name="q" id="q">
<input type="checkbox" name="agree" id="agree" checked> I agree
<select name="color" id="color"><option>Red</option><option>Green</option><option>Blue</option></select>
<input type="password" name="pw" id="pw">
<input type="submit" value="Go">
</form>
<a href="/other.html">Other page</a>
</body></html>)";

// Fields labelled the ways today's pages label them, none by adjacent text.
const QByteArray kLabelPage = R"(<!DOCTYPE html>
<html><head><title>Labels</title></head><body>
<form>
<label for="u">Username</label> <input type="text" name="username" id="u">
<span id="pwl">Secret</span><span id="pw2">word</span><input type="password" name="pw" aria-labelledby="pwl pw2">
<div><input type="text" name="city" aria-label="Town"></div>
<div><input type="text" name="zip" title="Postcode"></div>
<div><input type="text" name="phone" placeholder="Phone number"></div>
<div><label>Your <b>comments</b><textarea name="c"></textarea></label></div>
<div><label for="col">Colour</label><select id="col" name="color"><option>Red</option><option>Blue</option></select></div>
<div><input type="checkbox" name="news" id="n"><label for="n">Send news</label></div>
<div><input type="radio" name="size" id="s1" value="S"><label for="s1">Small</label></div>
</form>
</body></html>)";

// The page has no form but does have a link, so Tab still has something to land on and the page
// still reports events.
const QByteArray kPlainPage = R"(<!DOCTYPE html>
<html><head><title>Plain</title></head><body><p>Nothing to fill.</p>
<a href="/form.html">Back to the form</a></body></html>)";

class FormPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route(QStringLiteral("/form.html"), kFormPage);
        server.route(QStringLiteral("/other.html"), kPlainPage);
        server.route(QStringLiteral("/labels.html"), kLabelPage);
        window.resize(800, 600);
        auto* layout = new QVBoxLayout(&window);
        browser = new BrowserControl(&window, &window);
        layout->addWidget(browser->view());
        QObject::connect(browser, &BrowserControl::elementEvent, &forms,
                         &FormFields::handleElementEvent);
        QObject::connect(&forms, &FormFields::said,
                         [this](const QString& text) {
                             // Tests clear this list or take from it between steps, while the
                             // other one keeps all phrases of the test, for checks that must look
                             // back over the whole run.
                             said.append(text);
                             everything.append(text);
                         });
        // Connected after the speaker, because Qt calls slots in the order they were connected.
        // Once the count has risen, the speaker has already had its turn with that event, so an
        // empty phrase list then means it chose to be silent.
        QObject::connect(browser, &BrowserControl::elementEvent,
                         [this](const ElementEvent&) { ++events; });
        window.show();
        // A fatal failure here makes gtest skip the test body, so no test sends keys to a window
        // that is not on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Loads the page and wraps its forms and links as the page reading does.
    bool read(const QString& path)
    {
        bool ended = false;
        const auto c = QObject::connect(browser, &BrowserControl::loadEnded, [&] { ended = true; });
        browser->navigate(server.url(path).toString());
        const bool loaded = waitFor([&] { return ended; });
        QObject::disconnect(c);
        if (!loaded)
            return false;
        bool done = false;
        browser->takeSnapshot([&](const DocumentSnapshot& doc) {
            forms.resetStructure(doc);
            forms.wrapLinks(doc.links);
            done = true;
        });
        return waitFor([&] { return done; });
    }

    QWidget* keys() const { return keyTarget(browser->view()); }
    // Tab to the next control of the page, then wait for its phrase.
    QString tabTo()
    {
        said.clear();
        QTest::keyClick(keys(), Qt::Key_Tab);
        if (!waitFor([&] { return !said.isEmpty(); }, 5000))
            return QStringLiteral("<nothing said>");
        return said.takeFirst();
    }
    // Gives the page the keyboard focus and tabs to its first field.
    QString enterPage()
    {
        window.activateWindow();
        browser->setFocus();
        EXPECT_TRUE(waitUntilPageHasFocus(browser->view()));
        said.clear();
        if (tabIntoPage(keys(), [&] { return !said.isEmpty(); }))
            return said.takeFirst();
        return QStringLiteral("<nothing said>");
    }
    // Waits until `count` phrases have been said.
    bool saidAtLeast(int count) { return waitFor([&] { return said.size() >= count; }, 5000); }
    // What a key pressed in the page made the fields say, once they said
    // something (nothing when they said nothing within the wait).
    QStringList saidFor(Qt::Key key)
    {
        said.clear();
        QTest::keyClick(keys(), key);
        saidAtLeast(1);
        return said;
    }

    // Members are destroyed in reverse order, so the server outlives the window and the browser's
    // view inside it.
    TestHttpServer server;
    QWidget window;
    BrowserControl* browser = nullptr;
    FormFields forms;
    QStringList said;
    QStringList everything;
    int events = 0;
};

// The listener reports at most 20 events a second; each test stays within
// that (a Tab is two reports: the focus and the key-up).
TEST_F(FormPage, EachFieldSpeaksOnFocus)
{
    ASSERT_TRUE(read(QStringLiteral("/form.html")));
    EXPECT_TRUE(forms.pageHasForms());
    EXPECT_EQ(forms.formSlotCount(), 5);
    EXPECT_EQ(forms.linkCount(), 1);

    EXPECT_EQ(enterPage(), QStringLiteral("text, q, Search:"));
    EXPECT_EQ(tabTo(), QStringLiteral("checkbox, agree, I agree, checked"));
    EXPECT_EQ(tabTo(), QStringLiteral("select-one, color, Red"));
    EXPECT_EQ(saidFor(Qt::Key_Down), QStringList{"Green"});
    EXPECT_EQ(tabTo(), QStringLiteral("password, pw"));
    EXPECT_EQ(tabTo(), QStringLiteral("submit, Go"));
    EXPECT_EQ(tabTo(), QStringLiteral("Other page link"));
}

TEST_F(FormPage, FieldsSayTheLabelThePageGivesThem)
{
    ASSERT_TRUE(read(QStringLiteral("/labels.html")));
    EXPECT_EQ(enterPage(), QStringLiteral("text, username, Username"));
    EXPECT_EQ(tabTo(), QStringLiteral("password, pw, Secret word"));
    EXPECT_EQ(tabTo(), QStringLiteral("text, city, Town"));
    EXPECT_EQ(tabTo(), QStringLiteral("text, zip, Postcode"));
    EXPECT_EQ(tabTo(), QStringLiteral("text, phone, Phone number"));
    EXPECT_EQ(tabTo(), QStringLiteral("textarea, c, Your comments"));
    EXPECT_EQ(tabTo(), QStringLiteral("select-one, color, Colour, Red"));
    EXPECT_EQ(tabTo(), QStringLiteral("checkbox, news, Send news, unchecked"));
}

TEST_F(FormPage, ACheckBoxOrRadioButtonSaysItsNewState)
{
    ASSERT_TRUE(read(QStringLiteral("/labels.html")));
    enterPage();
    for (int i = 0; i < 6; ++i)
        tabTo();
    ASSERT_EQ(tabTo(), QStringLiteral("checkbox, news, Send news, unchecked"));
    EXPECT_EQ(saidFor(Qt::Key_Space), QStringList{"checked"});
    EXPECT_EQ(saidFor(Qt::Key_Space), QStringList{"unchecked"});
    ASSERT_EQ(tabTo(), QStringLiteral("radio, size, Small, unselected"));
    EXPECT_EQ(saidFor(Qt::Key_Space), QStringList{"selected"});
}

TEST_F(FormPage, TypingSpeaksWhatTheCaretPassedOver)
{
    ASSERT_TRUE(read(QStringLiteral("/form.html")));
    ASSERT_EQ(enterPage(), QStringLiteral("text, q, Search:"));
    said.clear();
    QTest::keyClicks(keys(), QStringLiteral("abc"));
    ASSERT_TRUE(saidAtLeast(3));
    EXPECT_EQ(said, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(saidFor(Qt::Key_Home), QStringList{"abc"});
}

TEST_F(FormPage, TypingAPasswordSpeaksNothing)
{
    ASSERT_TRUE(read(QStringLiteral("/form.html")));
    enterPage();
    // From the search field, two Tabs reach the check box and the list; the third lands on the
    // password.
    for (int i = 0; i < 2; ++i)
        tabTo();
    ASSERT_EQ(tabTo(), QStringLiteral("password, pw"));
    // Events arrive in order: a phrase from the typing would come before the
    // next field's.
    QTest::keyClicks(keys(), QStringLiteral("secret"));
    EXPECT_EQ(tabTo(), QStringLiteral("submit, Go"));
    // The full record is searched because tabTo() empties the short list, which could hide a
    // phrase spoken during the typing.
    for (const QString& phrase : everything)
        EXPECT_FALSE(phrase.contains(QStringLiteral("secret"))) << phrase.toStdString();
}

TEST_F(FormPage, APageWithoutFormsLeavesTheOldFieldsSilentAndSaysItsOwnLink)
{
    ASSERT_TRUE(read(QStringLiteral("/form.html")));
    ASSERT_TRUE(read(QStringLiteral("/other.html")));
    EXPECT_FALSE(forms.pageHasForms());
    EXPECT_EQ(forms.formSlotCount(), 0);
    EXPECT_EQ(forms.linkCount(), 1);

    window.activateWindow();
    browser->setFocus();
    said.clear();
    events = 0;
    // Onto the plain page's link, again if the engine dropped the first key.
    for (int attempt = 0; attempt < 3 && events == 0; ++attempt) {
        QTest::keyClick(keys(), Qt::Key_Tab);
        waitFor([&] { return events > 0; }, 1500);
    }
    ASSERT_GT(events, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(said, QStringList{"Back to the form link"}) << said.join(QLatin1Char('|')).toStdString();
}

}  // namespace
