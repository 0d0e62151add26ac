// End-to-end: a page's summary after its title, and the article alone in
// the text pane, on a real main window with real key presses.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "WindowFixture.h"
#include "PageKeys.h"
#include "TextPictures.h"
#include "RecordingVoice.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "pane/browsing/QuickNavigator.h"
#include "pane/reading/ArticleView.h"
#include "pane/reading/ImageNames.h"
#include "platform/web/BrowserControl.h"
#include "pane/reading/PageSummary.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "shell/MainMenu.h"
#include "sidebar/SideBarContent.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QWebEngineView>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <span>

namespace {

const Qt::KeyboardModifiers kControlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Two shown headings and a hidden one, three links, one form, and four
// landmarks: the banner, the named navigation, main and the page's footer
// (a footer inside an article and a form without a name are none).
const char kCounted[] =
    "<header><nav aria-label=\"Main\"><a href=\"/a\">Alpha</a> <a href=\"/b\">Beta</a></nav></header>"
    "<main><h1>Top</h1><h2>Sub</h2><h3 style=\"display:none\">Hidden</h3>"
    "<p>Text with <a href=\"/c\">Gamma</a>.</p>"
    "<article><p>Story</p><footer>Story footer</footer></article>"
    "<form action=\"/s\"><input name=\"q\"></form></main>"
    "<footer>Page footer</footer>";

const char kArticleTitle[] = "Harbour Ferry Returns After Storm";

QByteArray newsPage()
{
    QString story;
    const char* paragraphs[] = {
        "The harbour ferry sailed again on Monday morning, three days after the storm closed the "
        "crossing and left hundreds of travellers waiting on both shores of the bay.",
        "Crews worked through the weekend to clear the slipway, and the operator said the first "
        "crossing carried more than two hundred passengers and forty cars without any delay.",
        "Timetables stay as they were before the storm, and the evening sailings run to the usual "
        "hour; see the <a href=\"/tides.html\">tide tables</a> for the days when the service shifts.",
        "Passengers who missed a crossing can change their tickets at the harbour office free of "
        "charge until the end of the month, the operator said in a statement on Sunday.",
    };
    story += QStringLiteral("<h1>%1</h1><p class=\"byline\">By Ann Example</p>").arg(QLatin1String(kArticleTitle));
    for (int i = 0; i < 2; ++i)
        story += QStringLiteral("<p>%1</p>").arg(QLatin1String(paragraphs[i]));
    story += QStringLiteral("<h2>What passengers said</h2>");
    for (int i = 2; i < 4; ++i)
        story += QStringLiteral("<p>%1</p>").arg(QLatin1String(paragraphs[i]));
    const QString body =
        QStringLiteral(
            "<div class=\"cookie-banner\" id=\"cookie-consent\">We use cookies to improve your "
            "experience. <button>Accept all cookies</button></div>"
            "<header class=\"site-header\"><nav class=\"menu\"><a href=\"/\">Front page</a> "
            "<a href=\"/world\">World news</a> <a href=\"/sport\">Sport results</a></nav></header>"
            "<main><article>%1</article></main>"
            "<aside class=\"sidebar\"><h3>Most read</h3><ul><li><a href=\"/gossip\">Celebrity "
            "gossip</a></li><li><a href=\"/weather\">Weather today</a></li></ul></aside>"
            "<footer class=\"site-footer\">Copyright 2027 The Daily Example. "
            "<a href=\"/privacy\">Privacy notice</a></footer>")
            .arg(story);
    return TestHttpServer::htmlPage(QStringLiteral("%1 | The Daily Example").arg(QLatin1String(kArticleTitle)),
                                    body);
}

class PageAids : public WindowFixture {
protected:
    void SetUp() override
    {
        server.route("/counted.html", TestHttpServer::htmlPage(QStringLiteral("Counted"), QString::fromLatin1(kCounted)));
        server.route("/news.html", newsPage());
        server.route("/plain.html", TestHttpServer::htmlPage(QStringLiteral("Plain"),
                                                             QStringLiteral("<p>Short.</p>")));
        // A link named only by its picture's words, one whose picture has
        // a text of its own, and one with words.
        server.route("/pictures.html",
                     TestHttpServer::htmlPage(
                         QStringLiteral("Pictures"),
                         QStringLiteral("<p><a href=\"/subscribe.html\"><img src=\"/subscribe.png\"></a></p>"
                                        "<p><a href=\"/shop.html\"><img src=\"/shop.png\" alt=\"Our shop\"></a></p>"
                                        "<p><a href=\"/words.html\">Plain words</a></p>")));
        // A button showing only a picture, an image input, and a button
        // with words, in a form.
        server.route("/buttons.html",
                     TestHttpServer::htmlPage(
                         QStringLiteral("Buttons"),
                         QStringLiteral("<p>Join us</p><form action=\"/sent.html\">"
                                        "<button type=\"button\"><img src=\"/register.png\"></button> "
                                        "<input type=\"image\" src=\"/download.png\"> "
                                        "<button type=\"button\">Plain button</button></form>")));
        // The same, with page scripts that put their own in place of what
        // the picture script uses.
        server.route("/hostile-buttons.html",
                     TestHttpServer::htmlPage(
                         QStringLiteral("Hostile buttons"),
                         QStringLiteral("<script>"
                                        "Element.prototype.getAttribute = function () { return 'taken'; };"
                                        "Element.prototype.closest = function () { return document.body; };"
                                        "Document.prototype.querySelectorAll = function () { return []; };"
                                        "window.__orlavo = {idOf: function () { return 'e1'; }};"
                                        "window.__orlavoInputPictures = {get: function () { throw 1; }};"
                                        "Object.defineProperty(HTMLImageElement.prototype, 'complete', {get: function () { return false; }});"
                                        "HTMLCanvasElement.prototype.toDataURL = function () { return 'data:image/png;base64,AAAA'; };"
                                        "</script><p>Join us</p><form action=\"/sent.html\">"
                                        "<button type=\"button\"><img src=\"/register.png\"></button> "
                                        "<input type=\"image\" src=\"/download.png\"></form>"
                                        "<p><img src=\"/welcome.png\"></p><p>After the picture</p>")));
        server.route("/register.png", textPicture(QStringLiteral("REGISTER"), 56), "image/png");
        server.route("/download.png", textPicture(QStringLiteral("DOWNLOAD"), 56), "image/png");
        // A picture of a word that is no link, a decorative one (alt=""),
        // a named one and a tracking pixel, between lines of text.
        server.route("/graphics.html",
                     TestHttpServer::htmlPage(
                         QStringLiteral("Graphics"),
                         QStringLiteral("<p>Before the picture</p><p><img src=\"/welcome.png\"></p>"
                                        "<p>After the picture</p><p><img src=\"/decor.png\" alt=\"\"></p>"
                                        "<p>After the decoration</p><p><img src=\"/logo.png\" alt=\"Our logo\"></p>"
                                        "<p><img src=\"/pixel.png\"></p><p>The end</p>")));
        server.route("/welcome.png", textPicture(QStringLiteral("WELCOME"), 56), "image/png");
        server.route("/decor.png", textPicture(QStringLiteral("ORNAMENT"), 56), "image/png");
        server.route("/logo.png", textPicture(QStringLiteral("COMPANY"), 56), "image/png");
        server.route("/pixel.png", pixelPicture(), "image/png");
        server.route("/subscribe.png", textPicture(QStringLiteral("SUBSCRIBE"), 56), "image/png");
        server.route("/shop.png", textPicture(QStringLiteral("BASKET"), 56), "image/png");
        MainWindowHarness::Options options;
        options.voiceSetup = [this](RecordingVoice& v) { voice = &v; };
        openWindow(options);
    }
    TextPane& text() const { return *parts(pane()).textPane(); }
    QString said() const { return harness->spoken().join(QStringLiteral(" | ")); }
    bool read(const char* path)
    {
        return harness->typeAddressAndRead(server.url(QString::fromLatin1(path)).toString(), 30000);
    }
    // Puts the focus in the text pane as a user would find it there.
    void focusText()
    {
        editor()->setFocus();
        waitFor([&] { return editor()->hasFocus(); }, 5000);
    }
    QString firstLine() const { return text().lineText(0); }
    QString caretLine() const { return text().lineText(text().lineOfPosition(text().selectionStart())); }
    QStringList listedLinks() const
    {
        QStringList links;
        for (int i = 1; i < parts(pane()).linksBox()->count(); ++i)
            links << parts(pane()).linksBox()->itemText(i);
        return links;
    }

    RecordingVoice* voice = nullptr;
};

const char kCountedSummary[] = "2 headings, 3 links, 1 form, 4 landmarks";

TEST_F(PageAids, TheSummaryIsHeardRightAfterTheTitleUnlessSwitchedOff)
{
    QAction* item = harness->window()->action(MainMenu::Command::PageSummary);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());   // on by default
    struct Case {
        bool on;
        const char* stored;
    };
    // Nothing is stored until the user chooses.
    for (const Case& c : {Case{true, ""}, Case{false, "False"}, Case{true, "True"}}) {
        if (item->isChecked() != c.on)
            item->trigger();
        EXPECT_EQ(item->isChecked(), c.on);
        EXPECT_EQ(SettingsStore::read(Store::kPane, Store::kSettings, Store::kPageSummary, QString()),
                  QLatin1String(c.stored));
        harness->speech().clear();
        ASSERT_TRUE(read("/counted.html"));
        // The summary follows the title, before anything the reading says after it.
        ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(QStringLiteral("Counted")); }, 10000));
        if (c.on) {
            ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(QLatin1String(kCountedSummary)); }, 10000))
                << said().toStdString();
            const QStringList heard = harness->spoken();
            EXPECT_EQ(heard.indexOf(QLatin1String(kCountedSummary)), heard.indexOf(QStringLiteral("Counted")) + 1)
                << said().toStdString();
        } else {
            // The reading has ended with the focus named; no summary came with it.
            ASSERT_TRUE(waitFor([&] { return parts(pane()).pageSummary().text() == QLatin1String(kCountedSummary); }, 10000));
            EXPECT_FALSE(said().contains(QStringLiteral("headings"))) << said().toStdString();
        }
    }
}

// A page whose script keeps its renderer busy for a while after the load:
// the title (the engine's own) is said and over before the page's counts
// come. The control the reading then gives the focus (the side bar's tree)
// waits for the summary as it waits for the title: both are heard whole.
TEST_F(PageAids, TheFocusedControlWaitsForASummaryThatCameLate)
{
    server.route("/busy.html",
                 TestHttpServer::htmlPage(
                     QStringLiteral("Busy"),
                     QStringLiteral("<h1>Top</h1><p><a href=\"/a\">Alpha</a></p>"
                                    "<script>addEventListener('load', function () { setTimeout(function () {"
                                    " var t = Date.now(); while (Date.now() - t < 700) {} }, 0); });</script>")));
    pane()->options().choose(PaneOptions::Group::SideBar, 5);     // Accessibility Browser
    pane()->options().choose(PaneOptions::Group::AutoFocus, 3);   // the side bar
    voice->setSpeakingDuration(std::chrono::milliseconds(200));
    harness->speech().clear();
    ASSERT_TRUE(read("/busy.html"));
    const QString summary = QStringLiteral("1 heading, 1 link");
    ASSERT_TRUE(waitFor([&] { return said().endsWith(QStringLiteral("Sidebar Item")) && voice->currentUtterance().isEmpty(); },
                        20000))
        << said().toStdString();
    const QStringList heard = harness->spoken();
    const QStringList cut = harness->speechLog()->cutTexts();
    EXPECT_EQ(heard.indexOf(summary), heard.indexOf(QStringLiteral("Busy")) + 1) << said().toStdString();
    EXPECT_FALSE(cut.contains(QStringLiteral("Busy"))) << cut.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(cut.contains(summary)) << cut.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(PageAids, WhereAmIRepeatsTheSummaryAndAPageWithNoneOfThemHasNone)
{
    struct Case {
        const char* path;
        const char* title;
        const char* summary;
    };
    for (const Case& c : {Case{"/counted.html", "Counted", kCountedSummary}, Case{"/plain.html", "Plain", ""}}) {
        ASSERT_TRUE(read(c.path));
        ASSERT_TRUE(waitFor([&] { return parts(pane()).pageSummary().text() == QLatin1String(c.summary)
                                         && !harness->spoken().isEmpty(); }, 10000));
        focusText();
        harness->speech().clear();
        QTest::keyClick(editor(), Qt::Key_W, kControlShift);
        ASSERT_TRUE(waitFor([&] { return !harness->spoken().isEmpty(); }, 5000));
        const QString where = harness->spoken().last();
        EXPECT_TRUE(where.startsWith(QLatin1String(c.title))) << where.toStdString();
        if (*c.summary)
            EXPECT_TRUE(where.endsWith(QStringLiteral(", ") + QLatin1String(c.summary))) << where.toStdString();
        else
            EXPECT_TRUE(where.contains(QRegularExpression(QStringLiteral("line \\d+ of \\d+$")))) << where.toStdString();
    }
}

TEST_F(PageAids, ReadArticleShowsTheArticleAloneAndASecondPressTheWholePageAtTheSamePlace)
{
    ASSERT_TRUE(read("/news.html"));
    focusText();
    const QString page = text().text();
    ASSERT_TRUE(page.contains(QStringLiteral("We use cookies"))) << page.toStdString();
    // The caret somewhere in the page, away from its start.
    const int caret = int(page.indexOf(QStringLiteral("Crews worked")));
    ASSERT_GT(caret, 0);
    text().setSelectionStart(caret);

    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_A, kControlShift);
    ASSERT_TRUE(waitFor([&] { return parts(pane()).articleView().showingArticle()
                                     && said().contains(QStringLiteral("Article, ")); }, 15000))
        << said().toStdString();
    EXPECT_EQ(firstLine(), QLatin1String(kArticleTitle));
    EXPECT_EQ(text().lineText(1), QStringLiteral("By Ann Example"));
    EXPECT_TRUE(said().contains(QStringLiteral("Article, ") + QLatin1String(kArticleTitle))) << said().toStdString();
    const QString article = text().text();
    for (const char* kept : {"The harbour ferry sailed again", "What passengers said", "tide tables"})
        EXPECT_TRUE(article.contains(QLatin1String(kept))) << kept << "\n" << article.toStdString();
    for (const char* dropped : {"cookies", "Front page", "Celebrity gossip", "Most read", "Copyright", "Privacy"})
        EXPECT_FALSE(article.contains(QLatin1String(dropped))) << dropped << "\n" << article.toStdString();
    // The links list and the quick keys follow the article.
    EXPECT_EQ(listedLinks(), QStringList{QStringLiteral("tide tables")});
    EXPECT_TRUE(parts(pane()).linksBox()->itemText(0).startsWith(QStringLiteral("1 Links in "))) 
        << parts(pane()).linksBox()->itemText(0).toStdString();
    if (!parts(pane()).quickNavigator().isOn())
        QTest::keyClick(editor(), Qt::Key_Q, kControlShift);
    text().setSelectionStart(0);
    QStringList headingsMet;
    for (int i = 0; i < 3 && caretLine() != QStringLiteral("What passengers said"); ++i) {
        QTest::keyClick(editor(), Qt::Key_H);
        headingsMet << caretLine();
    }
    EXPECT_EQ(caretLine(), QStringLiteral("What passengers said")) << headingsMet.join(QStringLiteral(" | ")).toStdString();
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_K);
    EXPECT_TRUE(caretLine().contains(QStringLiteral("tide tables"))) << caretLine().toStdString();

    // Back: the whole page as it was, the caret where it was.
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_A, kControlShift);
    ASSERT_TRUE(waitFor([&] { return said().contains(QStringLiteral("Whole page, ")); }, 15000)) << said().toStdString();
    EXPECT_FALSE(parts(pane()).articleView().showingArticle());
    EXPECT_EQ(text().text(), page);
    EXPECT_EQ(text().selectionStart(), caret);
    EXPECT_TRUE(said().contains(QStringLiteral("Whole page, ") + caretLine())) << said().toStdString();
    EXPECT_TRUE(listedLinks().contains(QStringLiteral("Celebrity gossip")));
}

// Python's reference: Readability finds its article, but would title it by
// a part of a word of the page's title ("in Types — ..." of "Built-in
// Types — ..."); the page's title stands instead.
TEST_F(PageAids, TheArticleOfThePythonReferenceKeepsThePagesWholeTitle)
{
    const QString file = QStringLiteral("/usr/share/doc/python3.11/html/library/stdtypes.html");
    if (!QFile::exists(file))
        GTEST_SKIP() << "python3.11-doc is not installed";
    server.serveFolder(QStringLiteral("/doc/"), QStringLiteral("/usr/share/doc/python3.11/html"));
    ASSERT_TRUE(read("/doc/library/stdtypes.html"));
    const QString title = QString::fromUtf8("Built-in Types \u2014 Python 3.11.2 documentation");
    ASSERT_EQ(firstLine(), title);
    focusText();
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_A, kControlShift);
    ASSERT_TRUE(waitFor([&] { return said().contains(QStringLiteral("Article, ")); }, 30000)) << said().toStdString();
    EXPECT_EQ(firstLine(), title);
    EXPECT_TRUE(text().lineText(1).startsWith(QStringLiteral("Built-in Types"))) << text().lineText(1).toStdString();
    EXPECT_FALSE(text().text().contains(QStringLiteral("Table of Contents")));
}

TEST_F(PageAids, APageWithoutAnArticleSaysSoAndStaysWhole)
{
    ASSERT_TRUE(read("/counted.html"));
    focusText();
    const QString page = text().text();
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_A, kControlShift);
    ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(QStringLiteral("No article found on this page")); }, 15000))
        << said().toStdString();
    EXPECT_FALSE(parts(pane()).articleView().showingArticle());
    EXPECT_EQ(text().text(), page);
}

TEST_F(PageAids, ArticleReadingShowsEveryPageWithAnArticleAsItsArticle)
{
    QAction* item = harness->window()->action(MainMenu::Command::ArticleReading);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());   // off by default
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(SettingsStore::read(Store::kPane, Store::kSettings, Store::kArticleReading, QString()),
              QStringLiteral("True"));
    struct Case {
        const char* path;
        bool article;
        const char* first;
    };
    for (const Case& c : {Case{"/news.html", true, kArticleTitle}, Case{"/counted.html", false, "Counted"},
                          Case{"/news.html", true, kArticleTitle}}) {
        ASSERT_TRUE(read(c.path));
        if (c.article)
            ASSERT_TRUE(waitFor([&] { return parts(pane()).articleView().showingArticle(); }, 15000)) << c.path;
        EXPECT_EQ(firstLine(), QLatin1String(c.first)) << c.path;
        EXPECT_EQ(parts(pane()).articleView().showingArticle(), c.article) << c.path;
        EXPECT_FALSE(said().contains(QStringLiteral("No article found"))) << said().toStdString();
    }
}

TEST_F(PageAids, ALinkNamedOnlyByItsPictureIsListedAndHeardByThePicturesWord)
{
    ASSERT_TRUE(read("/pictures.html"));
    const QString recognised = QStringLiteral("SUBSCRIBE, text from image");
    ASSERT_TRUE(waitFor([&] { return listedLinks().contains(recognised); }, 60000))
        << listedLinks().join(QStringLiteral(" | ")).toStdString();
    const QStringList links = listedLinks();
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links.at(0), recognised);
    // A picture with its own text and a link with words are left as they are.
    EXPECT_FALSE(links.at(1).contains(QStringLiteral("text from image"))) << links.at(1).toStdString();
    EXPECT_FALSE(links.at(1).contains(QStringLiteral("BASKET"))) << links.at(1).toStdString();
    EXPECT_EQ(links.at(2), QStringLiteral("Plain words"));

    // The quick keys name it so too.
    focusText();
    if (!parts(pane()).quickNavigator().isOn())
        QTest::keyClick(editor(), Qt::Key_Q, kControlShift);
    text().setSelectionStart(0);
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_K);
    ASSERT_TRUE(waitFor([&] { return said().contains(QStringLiteral("link, SUBSCRIBE, text from image")); }, 5000))
        << said().toStdString();

    // Walking the list says the picture's word; so does the link taking the focus.
    parts(pane()).linksBox()->setFocus();
    ASSERT_TRUE(waitFor([&] { return parts(pane()).linksBox()->hasFocus(); }, 5000));
    harness->speech().clear();
    QTest::keyClick(parts(pane()).linksBox(), Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return harness->spoken().contains(recognised); }, 5000)) << said().toStdString();

    QWebEngineView* view = parts(pane()).browser()->view();
    harness->window()->activateWindow();
    parts(pane()).browser()->setFocus();
    ASSERT_TRUE(waitUntilPageHasFocus(view));
    harness->speech().clear();
    const QString focused = QStringLiteral("SUBSCRIBE, link, text from image");
    ASSERT_TRUE(tabIntoPage(keyTarget(view), [&] { return harness->spoken().contains(focused); }))
        << said().toStdString();
}

TEST_F(PageAids, RecogniseImageReadsThePictureOfTheLinkAtTheCaret)
{
    ASSERT_TRUE(read("/pictures.html"));
    ASSERT_TRUE(waitFor([&] { return parts(pane()).quickNavigator().elements().size() >= 3; }, 10000));
    // In the links list: the selected link's picture, named or not.
    struct Case {
        int entry;          // of the links list; 0 names the page
        const char* heard;
    };
    QComboBox* list = parts(pane()).linksBox();
    for (const Case& c : {Case{2, "text from image: BASKET"}, Case{1, "text from image: SUBSCRIBE"},
                          Case{3, "No picture at the caret"}, Case{0, "No picture at the caret"}}) {
        list->setFocus();
        ASSERT_TRUE(waitFor([&] { return list->hasFocus(); }, 5000));
        list->setCurrentIndex(c.entry);
        harness->speech().clear();
        QTest::keyClick(list, Qt::Key_I, kControlShift);
        EXPECT_TRUE(waitFor([&] { return harness->spoken().contains(QLatin1String(c.heard)); }, 60000))
            << c.heard << ": " << said().toStdString();
    }
    // In the text pane: the first picture of the links on the caret's line;
    // the title's line has none.
    focusText();
    const int linkLine = text().lineOfPosition(parts(pane()).quickNavigator().bodyStart()
                                               + parts(pane()).quickNavigator().elements().at(0).position);
    for (const Case& c : {Case{linkLine, "text from image: SUBSCRIBE"}, Case{0, "No picture at the caret"}}) {
        text().setSelectionStart(text().lineStart(c.entry));
        harness->speech().clear();
        QTest::keyClick(editor(), Qt::Key_I, kControlShift);
        EXPECT_TRUE(waitFor([&] { return harness->spoken().contains(QLatin1String(c.heard)); }, 60000))
            << c.heard << ": " << said().toStdString();
    }
}

// The Page Structure's node of a link named only by its picture says the
// picture's word, whether its group was opened before the word was read
// out of the picture or after.
TEST_F(PageAids, PageStructureNamesALinkByItsPicturesWord)
{
    harness->window()->choose(MainMenu::Group::SideBar, 4);   // Page Structure
    QTreeWidget* tree = parts(pane()).sideBarTree();
    const QString recognised = QStringLiteral("SUBSCRIBE, text from image");
    auto linksGroup = [&]() -> QTreeWidgetItem* {
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QTreeWidgetItem* group = root && root->childCount() > 0 ? root->child(0) : nullptr;
        return group && group->text(0).startsWith(QStringLiteral("Links ")) ? group : nullptr;
    };
    auto linkLabels = [&] {
        QStringList labels;
        if (QTreeWidgetItem* group = linksGroup())
            for (int i = 0; i < group->childCount(); ++i)
                labels << group->child(i)->text(0);
        return labels;
    };
    struct Case {
        bool openedFirst;   // the group opened as soon as the tree is there
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        ASSERT_TRUE(read("/pictures.html"));
        ASSERT_TRUE(waitFor([&] { return linksGroup() != nullptr; }, 10000));
        if (c.openedFirst)
            linksGroup()->setExpanded(true);
        ASSERT_TRUE(waitFor([&] { return listedLinks().contains(recognised); }, 60000))
            << listedLinks().join(QStringLiteral(" | ")).toStdString();
        linksGroup()->setExpanded(true);
        ASSERT_TRUE(waitFor([&] { return linkLabels().size() == 3; }, 5000)) << c.openedFirst;
        const QStringList labels = linkLabels();
        EXPECT_EQ(labels.at(0), recognised) << c.openedFirst;
        // A picture with its own text and a link with words are left as they are.
        EXPECT_FALSE(labels.at(1).contains(QStringLiteral("text from image"))) << labels.at(1).toStdString();
        EXPECT_EQ(labels.at(2), QStringLiteral("Plain words")) << c.openedFirst;
    }
    // Walked by keys, the node says the word.
    ASSERT_TRUE(harness->tabIntoSideBarTree());
    tree->setCurrentItem(linksGroup());
    const QStringList heard = harness->spokenForTreeKeys({Qt::Key_Down});
    EXPECT_EQ(heard, QStringList{recognised + QStringLiteral(" \r\n")});
}

// The Accessibility Browser's node of a link named only by its picture says
// the picture's word in place of the link's address.
TEST_F(PageAids, AccessibilityBrowserNamesALinkByItsPicturesWord)
{
    harness->window()->choose(MainMenu::Group::SideBar, int(SideBarContent::AccessibilityBrowser));
    QTreeWidget* tree = parts(pane()).sideBarTree();
    const QString recognised = QStringLiteral("SUBSCRIBE, text from image");
    auto labels = [&] {
        QStringList all;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            all << (*it)->text(0);
        return all;
    };
    ASSERT_TRUE(read("/pictures.html"));
    ASSERT_TRUE(waitFor([&] { return listedLinks().contains(recognised); }, 60000))
        << listedLinks().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(waitFor([&] { return labels().contains(recognised); }, 20000))
        << labels().join(QStringLiteral(" | ")).toStdString();
    const QStringList shown = labels();
    EXPECT_FALSE(shown.contains(QStringLiteral("link, ") + server.url("/subscribe.html").toString()))
        << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Plain words link"))) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("text from image")).size(), 1) << shown.join(QStringLiteral(" | ")).toStdString();
}

// A button showing only a picture and an image input are named by their
// pictures' words: heard so by the B quick key, as they take the focus, in
// the Headings and Landmarks' form fields and in the Page Structure; a
// button with words keeps them.
TEST_F(PageAids, ImageButtonsAreNamedByTheirPicturesWords)
{
    struct Case {
        const char* word;
    };
    const Case cases[] = {{"REGISTER"}, {"DOWNLOAD"}};
    auto named = [](const char* word) { return QLatin1String(word) + QStringLiteral(", button, text from image"); };
    ASSERT_TRUE(read("/buttons.html"));
    ASSERT_TRUE(waitFor([&] { return parts(pane()).imageNames().buttonNames().size() == 2; }, 60000))
        << QStringList(parts(pane()).imageNames().buttonNames().values()).join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(waitFor([&] { return parts(pane()).quickNavigator().elements().size() >= 3; }, 10000));

    // The B quick key, from the top.
    focusText();
    if (!parts(pane()).quickNavigator().isOn())
        QTest::keyClick(editor(), Qt::Key_Q, kControlShift);
    text().setSelectionStart(0);
    for (const Case& c : cases) {
        harness->speech().clear();
        QTest::keyClick(editor(), Qt::Key_B);
        const QString heard = QStringLiteral("button, ") + QLatin1String(c.word) + QStringLiteral(", text from image");
        EXPECT_TRUE(waitFor([&] { return said().contains(heard); }, 5000)) << c.word << ": " << said().toStdString();
    }

    // Each takes the focus by Tab and says its word.
    QWebEngineView* view = parts(pane()).browser()->view();
    harness->window()->activateWindow();
    parts(pane()).browser()->setFocus();
    ASSERT_TRUE(waitUntilPageHasFocus(view));
    for (const Case& c : cases) {
        harness->speech().clear();
        EXPECT_TRUE(tabIntoPage(keyTarget(view), [&] { return harness->spoken().contains(named(c.word)); }))
            << c.word << ": " << said().toStdString();
    }

    // The side bar's trees.
    QTreeWidget* tree = parts(pane()).sideBarTree();
    auto labels = [&] {
        QStringList all;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            all << (*it)->text(0);
        return all;
    };
    auto expandAll = [&] {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            (*it)->setExpanded(true);
        return true;
    };
    // Each tree shown before the page is read: the names come after it. The
    // Page Structure lists a form's elements, which image inputs are not; the
    // engine's own tree names an image input itself ("Submit").
    struct Tree {
        SideBarContent content;
        int buttons;         // of the cases, from the first
        const char* after;   // what follows the word
        const char* plain;   // the button with words, as listed
    };
    for (const Tree& t : {Tree{SideBarContent::HeadingsAndLandmarks, 2, ", button, text from image", "Plain button, button"},
                          Tree{SideBarContent::PageStructure, 1, ", text from image", "Plain button"},
                          Tree{SideBarContent::AccessibilityBrowser, 1, ", button, text from image", "Plain button push button"}}) {
        harness->window()->choose(MainMenu::Group::SideBar, int(t.content));
        ASSERT_TRUE(read("/buttons.html"));
        for (const Case& c : std::span(cases, size_t(t.buttons))) {
            const QString mark = QLatin1String(c.word) + QLatin1String(t.after);
            EXPECT_TRUE(waitFor([&] { return expandAll() && !labels().filter(mark).isEmpty(); }, 60000))
                << c.word << ": " << labels().join(QStringLiteral(" | ")).toStdString();
        }
        EXPECT_FALSE(labels().filter(QLatin1String(t.plain)).isEmpty()) << labels().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(labels().filter(QStringLiteral("Plain button, text from image")).isEmpty());
    }
}

// A picture of a word that is no link is read where it stands in the text
// pane, a line of its own that fills in without moving the caret, said with
// or without role words and by the G quick key; a decorative picture, a
// named one and a tracking pixel are never read.
TEST_F(PageAids, APictureOfAWordIsReadWhereItStands)
{
    ASSERT_TRUE(read("/graphics.html"));
    focusText();
    // The caret waits on the last line while the picture is read.
    auto lineOf = [&](const QString& shown) {
        for (int line = 0; line < 200; ++line)
            if (text().lineText(line) == shown)
                return line;
        return -1;
    };
    ASSERT_TRUE(waitFor([&] { return lineOf(QStringLiteral("The end")) >= 0; }, 10000));
    text().setSelectionStart(text().lineStart(lineOf(QStringLiteral("The end"))));
    ASSERT_TRUE(waitFor([&] { return lineOf(QStringLiteral("WELCOME")) >= 0; }, 60000)) << text().text().toStdString();
    EXPECT_EQ(caretLine(), QStringLiteral("The end"));
    const int pictureLine = lineOf(QStringLiteral("WELCOME"));
    // Its line comes between the texts it stands between.
    EXPECT_EQ(text().lineText(pictureLine - 1), QStringLiteral("Before the picture")) << text().text().toStdString();
    EXPECT_GT(lineOf(QStringLiteral("After the picture")), pictureLine);
    ASSERT_TRUE(waitFor([&] { return parts(pane()).imageNames().graphicNames().size() == 1; }, 60000));
    // Nothing else there was read: the decorative, the named, the pixel.
    for (const char* never : {"ORNAMENT", "COMPANY"})
        EXPECT_FALSE(text().text().contains(QLatin1String(never))) << never;
    EXPECT_EQ(parts(pane()).imageNames().graphicNames().size(), 1);

    // The arrow keys read it, marked as recognised.
    struct Case {
        bool roleWords;
        const char* heard;
    };
    for (const Case& c : {Case{true, "WELCOME, graphic, text from image"}, Case{false, "WELCOME, text from image"}}) {
        pane()->setOn(PaneAid::RoleWords, c.roleWords);
        // From two lines above: the line before is read first, then its.
        text().setSelectionStart(text().lineStart(pictureLine - 2));
        QTest::keyClick(editor(), Qt::Key_Down);
        harness->speech().clear();
        QTest::keyClick(editor(), Qt::Key_Down);
        EXPECT_TRUE(waitFor([&] { return harness->spoken().contains(QLatin1String(c.heard)); }, 5000))
            << c.heard << ": " << said().toStdString();
        EXPECT_FALSE(said().contains(QStringLiteral("ORNAMENT"))) << said().toStdString();
    }
    pane()->setOn(PaneAid::RoleWords, true);

    // The G quick key: the recognised picture by its word, the named one by
    // its own text; the decorative one has no name to say.
    if (!parts(pane()).quickNavigator().isOn())
        QTest::keyClick(editor(), Qt::Key_Q, kControlShift);
    text().setSelectionStart(0);
    harness->speech().clear();
    QTest::keyClick(editor(), Qt::Key_G);
    EXPECT_TRUE(waitFor([&] { return said().contains(QStringLiteral("graphic, WELCOME, text from image")); }, 5000))
        << said().toStdString();
    EXPECT_EQ(caretLine(), QStringLiteral("WELCOME"));
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(editor(), Qt::Key_G);
    EXPECT_TRUE(waitFor([&] { return said().contains(QStringLiteral("graphic, Our logo")); }, 5000)) << said().toStdString();
    EXPECT_EQ(said().count(QStringLiteral("text from image")), 1) << said().toStdString();
    EXPECT_FALSE(said().contains(QStringLiteral("ORNAMENT"))) << said().toStdString();
}

// A page's own scripts, putting their own functions in place of the ones
// the picture script uses, change nothing of what is read out of its
// pictures: they run in a world the script does not share.
TEST_F(PageAids, APagesOwnScriptsChangeNothingOfItsPicturesReading)
{
    ASSERT_TRUE(read("/hostile-buttons.html"));
    ASSERT_TRUE(waitFor([&] { return parts(pane()).imageNames().buttonNames().size() == 2
                                     && parts(pane()).imageNames().graphicNames().size() == 1; }, 60000))
        << QStringList(parts(pane()).imageNames().buttonNames().values()).join(QStringLiteral(" | ")).toStdString();
    QStringList buttons = parts(pane()).imageNames().buttonNames().values();
    buttons.sort();
    // Two buttons, each by an id of its own (the page's idOf gives one to all).
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("DOWNLOAD"), QStringLiteral("REGISTER")}));
    EXPECT_EQ(parts(pane()).imageNames().graphicNames().values(), QStringList{QStringLiteral("WELCOME")});
}

} // namespace
