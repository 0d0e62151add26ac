// End-to-end: downloads on a real main window, from pages served locally,
// started by the user's keys, heard through the recording voice, saved in
// the desktop's download folder.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "PageKeys.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/dialogs/EngineSettingsDialog.h"
#include "pane/downloads/DownloadNotes.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/PageDownloads.h"
#include "textpane/TextPane.h"

#include <QComboBox>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Catches what is handed to the desktop's program for files.
class DesktopCatcher : public QObject {
    Q_OBJECT
public:
    // A list and not a flag, so that a test can also check that a file was handed over exactly
    // once.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by its name, given as text to setUrlHandler. Renaming it,
    // or taking it out of the slots, still compiles but breaks the call at run time.
    void open(const QUrl& url) { opened << url; }
};

// Gives empty bytes for a file that cannot be opened as well as for an empty one, so comparing the
// result with known, non-empty bytes also checks that the file is there.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The whole header line, name and value. The name goes between the quotes as it is, so it must
// hold no quote or backslash.
QByteArray attachment(const QByteArray& name)
{
    return "Content-Disposition: attachment; filename=\"" + name + "\"";
}

class Downloads : public ::testing::Test {
protected:
    // The order matters: the folder setting is on disk and the routes are known to the server
    // before the window is made.
    void SetUp() override
    {
        // The desktop's download folder, as the desktop names it.
        folder = QDir::home().filePath(QStringLiteral("Fetched files"));
        // On Linux, QStandardPaths takes the download folder from user-dirs.dirs in the
        // configuration folder. That folder may not exist yet in a fresh home, hence the mkpath.
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QDir().mkpath(config);
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // Qt replaces $HOME by the home folder, so this line names the same path as the folder
        // member. The quotes belong to the format.
        dirs.write("XDG_DOWNLOAD_DIR=\"$HOME/Fetched files\"\n");
        // Closed before the folder is asked for, as the line may sit in the file's buffer until
        // then.
        dirs.close();
        // Removes what a broken-off run left. The folder itself goes too, so a test that does not
        // make it starts without one.
        QDir(folder).removeRecursively();
        // Stops here if the program would save elsewhere: the checks on saved files and on an
        // empty folder would then look in the wrong place.
        ASSERT_EQ(PageDownloads::downloadFolder(), folder);

        // 3004 bytes in all, compared whole with the saved file, so a shortened or altered copy
        // shows.
        zip = QByteArray("PK\x03\x04", 4) + QByteArray(3000, 'z');
        server.route("/doc.zip", {zip, "application/zip", 200, {attachment("doc.zip")}});
        server.route("/slow.bin", {QByteArray(200000, 's'), "application/octet-stream", 200,
                                   {attachment("slow.bin")}, 4000});
        server.route("/cut.bin", {QByteArray(100000, 'c'), "application/octet-stream", 200,
                                  {attachment("cut.bin")}, 1000, 40000});
        // Has the same type and attachment header as a good archive, so only the status 404 sets
        // it apart.
        server.route("/gone.zip", {"Not here", "application/zip", 404, {attachment("gone.zip")}});
        server.route("/links.html",
                     TestHttpServer::htmlPage("Files", "<p><a href='/doc.zip'>The archive</a></p>"));
        // A download the page starts by itself, a moment after its load.
        server.route("/pushes.html",
                     TestHttpServer::htmlPage("Pushy", "<p>Pushing</p><script>setTimeout(function () {"
                                                       " location.href = '/doc.zip'; }, 300);</script>"));
        // Twenty by itself, at once.
        server.route("/floods.html",
                     TestHttpServer::htmlPage("Flood", "<p>Flood</p><script>setTimeout(function () {"
                                                       "for (var i = 0; i < 20; ++i) { var a = document.createElement('a');"
                                                       "a.href = '/doc.zip'; a.download = 'flood' + i + '.zip';"
                                                       "document.body.appendChild(a); a.click(); } }, 300);</script>"));
        // One key in the page asks for five downloads.
        QByteArray many = "<p>Many</p><script>document.addEventListener('keydown', function () {"
                          "for (var i = 1; i <= 5; ++i) { var a = document.createElement('a');"
                          "a.href = '/many' + i + '.bin'; a.download = 'many' + i + '.bin';"
                          "document.body.appendChild(a); a.click(); } });</script>";
        server.route("/many.html", TestHttpServer::htmlPage("Many", QString::fromUtf8(many)));
        // No attachment header here: the type and the page's download attribute make these
        // downloads. Their transfers must overlap for the limit on running downloads to show.
        for (int i = 1; i <= 5; ++i)
            server.route(QStringLiteral("/many%1.bin").arg(i),
                         {QByteArray(100000, 'm'), "application/octet-stream", 200, {}, 4000});

        harness = std::make_unique<MainWindowHarness>();
        ASSERT_TRUE(harness->enableSpeech());
    }
    void TearDown() override
    {
        // The window goes before the folder is removed and while the server still exists, so that
        // a download still running cannot put files back afterwards.
        harness.reset();
        QDir(folder).removeRecursively();
    }

    BrowserPane* pane() const { return harness->pane(); }
    // Joined into one text, so that contains() and count() on it also find parts of a spoken line.
    // It serves as the message of failed checks too.
    QString heard() const { return harness->spoken().join(QStringLiteral(" | ")); }
    // Waits for a spoken line that equals the text as a whole; a part of a line does not match.
    // For parts, search heard() instead.
    bool hear(const QString& text, int timeoutMs = 15000)
    {
        return waitFor([&] { return harness->spoken().contains(text); }, timeoutMs);
    }
    QByteArray saved(const QString& name) const { return contents(QDir(folder).filePath(name)); }

    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
    QString folder;
    QByteArray zip;
};

// Each row starts with a folder holding just its existing files, types the address, and then
// compares speech, text pane and folder content with what the row expects.
TEST_F(Downloads, WhatTheUserAsksForIsSavedAndHeardOnce)
{
    struct Case {
        const char* name;
        QString path;
        QStringList existing;   // files already in the folder
        // Empty: no start line is looked for, and the order of the two lines is not checked.
        QString heardFirst;
        // Empty: the row expects the "Cannot open" message in place of an ending.
        QString heardLast;
        QString savedAs;        // empty: nothing saved
    };
    // In the second row doc.zip and doc (1).zip are taken, so the first free number is 2, and both
    // spoken lines carry the new name, not the one the server sent.
    const QList<Case> cases{
        {"an attachment", "/doc.zip", {}, "Downloading doc.zip", "Download complete: doc.zip. Ctrl+Shift+O opens it",
         "doc.zip"},
        {"a name taken twice", "/doc.zip", {"doc.zip", "doc (1).zip"}, "Downloading doc (2).zip",
         "Download complete: doc (2).zip. Ctrl+Shift+O opens it", "doc (2).zip"},
        {"a body cut mid-way", "/cut.bin", {}, "Downloading cut.bin",
         "Download failed: cut.bin: it broke off before the end", ""},
        // Refused by the server: the address cannot be opened, said as the title.
        {"a 404", "/gone.zip", {}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, doc (2).zip from the second row would still be there in the third and
        // upset its comparison of the folder's content.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& name : c.existing) {
            QFile file(QDir(folder).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Differs from the archive's bytes, so overwriting an existing file would show in the
            // check further down.
            file.write("mine");
        }
        // The counts below must cover this row alone.
        harness->speech().clear();
        typeAddress(pane(), server.url(c.path).toString());
        const QString name = QFileInfo(c.path).fileName();
        if (!c.heardFirst.isEmpty())
            EXPECT_TRUE(hear(c.heardFirst)) << heard().toStdString();
        if (!c.heardLast.isEmpty()) {
            EXPECT_TRUE(hear(c.heardLast)) << heard().toStdString();
        } else {
            // The address is only part of what is said, so the joined text is searched; hear()
            // would want the whole line.
            EXPECT_TRUE(waitFor([&] {
                return heard().contains(QStringLiteral("Cannot open ") + server.url(c.path).toString());
            }, 20000)) << heard().toStdString();
        }
        // Leaves time for a second telling to arrive; counting at once could miss it.
        runEventsFor(500);
        // In the order they happened, also when the first came during the load.
        if (!c.heardFirst.isEmpty() && !c.heardLast.isEmpty())
            EXPECT_LT(harness->spoken().indexOf(c.heardFirst), harness->spoken().indexOf(c.heardLast))
                << heard().toStdString();
        // What is spoken must also stand in the text pane, where it can be read again.
        for (const QString& told : {c.heardFirst, c.heardLast})
            if (!told.isEmpty()) {
                EXPECT_EQ(harness->spoken().count(told), 1) << heard().toStdString();
                EXPECT_TRUE(parts(pane()).textPane()->text().contains(told));
            }
        if (!c.savedAs.isEmpty())
            EXPECT_EQ(saved(c.savedAs), zip);
        for (const QString& name : c.existing)
            EXPECT_EQ(saved(name), "mine");
        // Nothing else in the folder: no partial file is left.
        QStringList expected = c.existing;
        if (!c.savedAs.isEmpty())
            expected << c.savedAs;
        QStringList there = QDir(folder).entryList(QDir::Files);
        // Both lists are sorted the same way, because only the set of names counts, not the order
        // in which the folder lists them.
        expected.sort();
        there.sort();
        EXPECT_EQ(there, expected);
    }
}

// Starts the download by keys in the links list, then opens the saved file by a key in the page
// text, with the desktop's part played by DesktopCatcher.
TEST_F(Downloads, ALinkFollowedFromTheLinksListDownloadsAndTheKeyOpensIt)
{
    ASSERT_TRUE(harness->typeAddressAndRead(server.url("/links.html").toString()));
    DesktopCatcher desktop;
    // From here on file addresses go to the catcher, so no real program is started for the
    // archive.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    QComboBox* links = parts(pane()).linksBox();
    links->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitFor([&] { return links->hasFocus(); }, 3000));
    QTest::keyClick(links, Qt::Key_Down);
    // The selection must have reached the link before Return is pressed, or Return would act on
    // another entry.
    ASSERT_TRUE(waitFor([&] { return links->currentText() == QStringLiteral("The archive"); }, 3000));
    // Drops what the page and the list said, leaving what Return brings about.
    harness->speech().clear();
    QTest::keyClick(links, Qt::Key_Return);
    EXPECT_TRUE(hear(QStringLiteral("Download complete: doc.zip. Ctrl+Shift+O opens it"))) << heard().toStdString();
    EXPECT_EQ(saved(QStringLiteral("doc.zip")), zip);

    QTest::keyClick(parts(pane()).textPane()->textBox(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(hear(QStringLiteral("Opening doc.zip"))) << heard().toStdString();
    EXPECT_TRUE(waitFor([&] { return !desktop.opened.isEmpty(); }, 3000));
    // The handler is a local object, so it is taken back before the test ends. What it caught
    // stays readable.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // An assertion that ends the test, since first() must not be called on an empty list.
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first(), QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("doc.zip"))));
}

// Downloads the same slow file twice, with progress switched on and then off, and asks for the
// position in the middle of the first transfer.
TEST_F(Downloads, ProgressIsToldWhenAskedAndWhereAmISaysIt)
{
    QWidget* keys = parts(pane()).textPane()->textBox();
    keys->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(keys, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(hear(QStringLiteral("Download progress on"))) << heard().toStdString();
    harness->speech().clear();
    typeAddress(pane(), server.url("/slow.bin").toString());
    ASSERT_TRUE(hear(QStringLiteral("Downloading slow.bin"))) << heard().toStdString();
    // At 30 percent most of the file is still to come, so the question asked next falls within the
    // running download.
    ASSERT_TRUE(hear(QStringLiteral("slow.bin: 30 percent"))) << heard().toStdString();
    parts(pane()).textPane()->textBox()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(parts(pane()).textPane()->textBox(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    // The comma tells the answer from the start line: "Downloading slow.bin" has none after the
    // name, so it cannot satisfy this search.
    EXPECT_TRUE(waitFor([&] { return heard().contains(QStringLiteral("Downloading slow.bin, ")); }, 3000))
        << heard().toStdString();
    EXPECT_TRUE(hear(QStringLiteral("Download complete: slow.bin. Ctrl+Shift+O opens it"))) << heard().toStdString();
    // Each tenth once, in order, and none past the end.
    QStringList tenths;
    // Only progress lines begin with the file's name; the start and completion lines have it
    // further in.
    for (const QString& said : harness->spoken())
        if (said.startsWith(QStringLiteral("slow.bin: ")))
            tenths << said;
    EXPECT_GE(tenths.size(), 5) << tenths.join(" | ").toStdString();
    QStringList sorted = tenths;
    // Sorting as text works because 10 to 90 all have two digits. A repeat such as 10, 20, 20, 30
    // shrinks to 10, 20, 30, and a wrong order such as 20, 10 changes; either way the lists
    // differ.
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(sorted, tenths);
    EXPECT_FALSE(tenths.contains(QStringLiteral("slow.bin: 100 percent")));

    // Switched off, the next download tells only its start and end.
    QTest::keyClick(parts(pane()).textPane()->textBox(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(hear(QStringLiteral("Download progress off")));
    harness->speech().clear();
    // With the first copy still there, the second would be saved under a numbered name and the
    // completion line expected below would never come.
    QFile::remove(QDir(folder).filePath(QStringLiteral("slow.bin")));
    typeAddress(pane(), server.url("/slow.bin").toString());
    EXPECT_TRUE(hear(QStringLiteral("Download complete: slow.bin. Ctrl+Shift+O opens it"))) << heard().toStdString();
    // Checked after the completion line, when the whole transfer has had its chance to speak.
    EXPECT_FALSE(heard().contains(QStringLiteral("percent"))) << heard().toStdString();
}

// Three pages in turn: one download without a key, twenty without a key, and five from one key.
// The first two must leave the folder empty, as the last check counts all files in it.
TEST_F(Downloads, APageAloneStartsNoneAndAtMostThreeRunAtOnce)
{
    // By itself, after its load: refused, said once, nothing saved.
    typeAddress(pane(), server.url("/pushes.html").toString());
    EXPECT_TRUE(hear(QStringLiteral("Download refused: doc.zip"))) << heard().toStdString();
    // Time for a repeated message or an unwanted file to turn up before both are ruled out.
    runEventsFor(800);
    EXPECT_EQ(harness->spoken().count(QStringLiteral("Download refused: doc.zip")), 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("doc.zip"))));

    // Twenty at once: a few are told, the rest refused in silence.
    harness->speech().clear();
    typeAddress(pane(), server.url("/floods.html").toString());
    EXPECT_TRUE(hear(QStringLiteral("Download refused: flood0.zip"))) << heard().toStdString();
    runEventsFor(1500);
    // The number in the file name is left out of the search, so refusals of all twenty names are
    // counted. The limit comes from the class, so the test follows a change to it.
    EXPECT_EQ(heard().count(QStringLiteral("Download refused: flood")), PageDownloads::kMaxToldRefusals)
        << heard().toStdString();
    // A folder that was never made lists as empty too, so this holds in both cases.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    // A key in the page that asks for five: three run, two are refused.
    ASSERT_TRUE(harness->typeAddressAndRead(server.url("/many.html").toString()));
    harness->speech().clear();
    QWebEngineView* view = parts(pane()).browser()->view();
    view->setFocus();
    // The page's script listens for the key, so it must not be sent before the page has the focus.
    ASSERT_TRUE(waitUntilPageHasFocus(view));
    // A key may be lost on a page that has just got the focus, so it is sent up to three times.
    // The loop ends once a download is announced, because another key would ask for five more.
    for (int attempt = 0; attempt < 3 && !heard().contains(QStringLiteral("Downloading many")); ++attempt) {
        QTest::keyClick(keyTarget(view), Qt::Key_A);
        waitFor([&] { return heard().contains(QStringLiteral("Downloading many")); }, 2000);
    }
    EXPECT_TRUE(waitFor([&] { return heard().count(QStringLiteral("Download complete: many")) == 3; }, 20000))
        << heard().toStdString();
    EXPECT_EQ(heard().count(QStringLiteral("Downloading many")), 3) << heard().toStdString();
    // With the three started, the two refused account for all five asked for; the spoken reason
    // gives the number already running.
    EXPECT_EQ(heard().count(QStringLiteral(": 3 downloads are under way")), 2) << heard().toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

// Runs the same download twice with the question switched on: once answered with a path in another
// folder, once with Escape. The usual folder must stay empty both times.
TEST_F(Downloads, AskingWhereSavesWhereTheUserSaysOrNowhere)
{
    // As the engine settings' OK stores and applies it.
    EngineSettingsDialog::Values values = EngineSettingsDialog::stored();
    // Changed on top of the stored values, so the other engine settings stay as they were.
    values.askWhereToSave = true;
    EngineSettingsDialog::store(values);
    // The browser was made in SetUp, before this change was stored, so the new value has to be
    // applied to it.
    EngineSettingsDialog::applyStored(parts(pane()).browser());
    ASSERT_TRUE(EngineSettingsDialog::stored().askWhereToSave);
    // Lies outside the download folder, so a file saved there cannot be mistaken for one saved
    // without asking.
    const QString elsewhere = QDir::home().filePath(QStringLiteral("Chosen"));
    QDir().mkpath(elsewhere);

    struct Case {
        const char* name;
        QString typedName;   // typed into the dialog's name field; empty: Escape
        QString heard;
        QString savedAt;
    };
    const QList<Case> cases{
        {"a name typed", QDir(elsewhere).filePath(QStringLiteral("kept.zip")),
         "Download complete: kept.zip. Ctrl+Shift+O opens it", QDir(elsewhere).filePath(QStringLiteral("kept.zip"))},
        {"cancelled", QString(), "Download cancelled: doc.zip", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness->speech().clear();
        // The dialog runs a loop of its own inside the engine's request:
        // it is answered from a timer, as keys come to it, and closed
        // unanswered if that fails.
        bool answered = false;
        bool heardQuestion = false;
        // Not valid until started, which happens when the dialog is first seen; it then measures
        // how long the dialog has been open.
        QElapsedTimer open;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The timer ticks before the dialog opens and also while it is closing after its
            // answer; neither tick may act.
            if (!dialog || answered)
                return;
            if (!open.isValid())
                open.start();
            heardQuestion = harness->spoken().contains(QStringLiteral("Save download as: doc.zip"));
            QWidget* focus = QApplication::focusWidget();
            auto* nameField = qobject_cast<QLineEdit*>(focus);
            // After five seconds without the question or a usable focus, the dialog is rejected so
            // that its loop ends. The test can then go on to its checks instead of hanging.
            if (open.elapsed() > 5000) {
                answered = true;
                dialog->reject();
                return;
            }
            // A path can only be typed when a line edit has the focus; for Escape, any focused
            // widget will do.
            if (!heardQuestion || !focus || (!c.typedName.isEmpty() && !nameField))
                return;
            // Set before any key is sent: the keys can let the timer fire again, and a second
            // answer would then be typed into the first.
            answered = true;
            if (c.typedName.isEmpty()) {
                QTest::keyClick(focus, Qt::Key_Escape);
                return;
            }
            // The field may already hold a suggested name; selected, it is replaced by the typed
            // path instead of being joined to it.
            nameField->selectAll();
            QTest::keyClicks(nameField, c.typedName);
            QTest::keyClick(nameField, Qt::Key_Return);
        });
        // Started before the address is typed, because the dialog's own loop can hold up the code
        // below until the timer answers it.
        answer.start(20);
        typeAddress(pane(), server.url("/doc.zip").toString());
        // Longer than the five seconds after which the dialog is given up, so this wait also ends
        // when the answer fails.
        EXPECT_TRUE(waitFor([&] { return answered; }, 15000));
        EXPECT_TRUE(heardQuestion) << heard().toStdString();
        EXPECT_TRUE(hear(c.heard)) << heard().toStdString();
        if (!c.savedAt.isEmpty())
            EXPECT_EQ(contents(c.savedAt), zip);
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    }
}

} // namespace

#include "test_downloads.moc"
