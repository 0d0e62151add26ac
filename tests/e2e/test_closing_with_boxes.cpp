// Closing a window while one of its boxes, dialogs or menus is open, the way
// another window's Exit, a screen reader or the session ending does it: the
// box goes with the window, the code that opened the box resumes safely, and
// the program goes on.
#include "PaneParts.h"
#include "FileWriting.h"
#include "BoxCatcher.h"
#include "MainWindowHarness.h"
#include "RecordingVoice.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/dialogs/EngineSettingsDialog.h"
#include "pane/dialogs/SpeechHistoryBox.h"
#include "pane/dialogs/SpeechRecall.h"
#include "shell/AboutBox.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "speech/SpeechSettingsDialog.h"
#include "textpane/TextPane.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// True when widget is window or lies, through parents, inside it (across
// the boundaries of dialogs and menus, which are windows of their own).
bool belongsTo(const QWidget* widget, const QWidget* window)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == window)
            return true;
    }
    return false;
}

template <typename Box>
bool modalBoxOf(const QWidget* window)
{
    auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
    return box && box->isVisible() && belongsTo(box, window);
}

QStringList visibleDialogs()
{
    QStringList open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && (qobject_cast<QDialog*>(w) || qobject_cast<QMenu*>(w)))
            open << w->metaObject()->className();
    }
    return open;
}

// Runs open() from the event loop (a box may run a loop of its own there),
// and as soon as isUp() holds chooses the window's E&xit. True when the
// window was closed and is gone.
bool closeWhileUp(MainWindow* window, const std::function<void(MainWindow*)>& open,
                  const std::function<bool(MainWindow*)>& isUp)
{
    QPointer<MainWindow> w(window);
    bool closing = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (w && !closing && isUp(w)) {
            closing = true;
            w->action(MainMenu::Command::Exit)->trigger();
        }
    });
    closer.start(5);
    QTimer::singleShot(0, w, [w, &open] { open(w); });
    const bool gone = waitFor([&] { return w.isNull(); }, 15000);
    closer.stop();
    return closing && gone;
}

const QByteArray kAfter = TestHttpServer::htmlPage("After", "Still here");

} // namespace

TEST(ClosingWithABoxOpen, EachBoxGoesWithItsWindowAndTheProgramGoesOn)
{
    TestHttpServer server;
    auto dialogPage = [](const char* call) {
        return QByteArray("<html><head><title>Asking</title></head><body><script>"
                          "setTimeout(function () { ") + call + "; }, 20);</script></body></html>";
    };
    server.route("/alert.html", dialogPage("alert('The form was sent')"));
    server.route("/confirm.html", dialogPage("confirm('Leave the page?')"));
    server.route("/prompt.html", dialogPage("prompt('Your name', 'Ann')"));
    server.route("/after.html", kAfter);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString badHelp = dir.filePath("orlavohelp.txt");
    ASSERT_TRUE(writeFileAt(badHelp, "\t\tA topic two levels down with nothing above it\n"));

    struct Case {
        const char* name;
        std::function<void(MainWindow*)> open;
        std::function<bool(MainWindow*)> isUp;
    };
    auto navigate = [&](const char* path) {
        return [&server, path](MainWindow* w) { w->pane()->navigate(server.url(path).toString()); };
    };
    const Case cases[] = {
        {"page alert", navigate("/alert.html"), modalBoxOf<QMessageBox>},
        {"page confirm", navigate("/confirm.html"), modalBoxOf<QMessageBox>},
        {"page prompt", navigate("/prompt.html"), modalBoxOf<QInputDialog>},
        {"help outline error", [&](MainWindow* w) { w->pane()->showHelp(badHelp); },
         modalBoxOf<QMessageBox>},
        {"engine settings", [](MainWindow* w) { w->run(MainMenu::Command::EngineSettings); },
         modalBoxOf<EngineSettingsDialog>},
        {"speech settings", [](MainWindow* w) { w->run(MainMenu::Command::SpeechSettings); },
         modalBoxOf<SpeechSettingsDialog>},
        {"save as", [](MainWindow* w) { w->run(MainMenu::Command::SaveAs); }, modalBoxOf<QFileDialog>},
        {"open file", [](MainWindow* w) { w->run(MainMenu::Command::OpenFile); }, modalBoxOf<QFileDialog>},
        {"import favorites", [](MainWindow* w) { w->run(MainMenu::Command::ImportFavorites); },
         modalBoxOf<QFileDialog>},
        {"speech history", [](MainWindow* w) { parts(w->pane()).speechRecall().showHistory(w); },
         modalBoxOf<SpeechHistoryBox>},
        {"print", [](MainWindow* w) { w->run(MainMenu::Command::Print); }, modalBoxOf<QPrintDialog>},
        {"about box", [](MainWindow* w) { w->run(MainMenu::Command::About); },
         [](MainWindow* w) {
             QDialog* about = AboutBox::instance()->window();
             return about && about->isVisible() && belongsTo(about, w);
         }},
        {"menu", [](MainWindow* w) { w->topMenu(MainMenu::Title::File)->popup(w->mapToGlobal(QPoint(10, 10))); },
         [](MainWindow* w) {
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             return menu && belongsTo(menu, w);
         }},
    };

    MainWindowHarness harness;   // its window stays open throughout
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow* w = harness.app().openWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ASSERT_TRUE(closeWhileUp(w, c.open, c.isUp));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(visibleDialogs(), QStringList{});
    }
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/after.html").toString()));
    EXPECT_TRUE(parts(harness.pane()).textPane()->text().contains(QStringLiteral("Still here")));
}

TEST(ClosingWithABoxOpen, TheSpeechFailureBoxGoesWithItsWindow)
{
    MainWindowHarness::Options options;
    options.waitForFirstPage = false;
    const QString failure = QStringLiteral("The character file quellon.acf was not found");
    options.voiceSetup = [failure](RecordingVoice& voice) { voice.setLoadFailure(failure); };
    MainWindowHarness harness(options);
    ASSERT_TRUE(closeWhileUp(
        harness.window(), [](MainWindow* w) { w->enableSpeechItem()->trigger(); },
        modalBoxOf<QMessageBox>));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(harness.app().speechUseCount(), 0);

    // The program goes on: a new window opens (trying the stored speech
    // again, which fails again with a box) and reads a page.
    BoxCatcher boxes;
    TestHttpServer server;
    server.route("/after.html", kAfter);
    QPointer<MainWindow> next = harness.app().openWindow();
    bool read = false;
    int readings = 0;
    QObject::connect(next->pane(), &BrowserPane::pageRead, [&] {
        ++readings;
        read = parts(next->pane()).textPane()->text().contains(QStringLiteral("Still here"));
    });
    // The window's own first page comes first; ours follows it.
    ASSERT_TRUE(waitFor([&] { return readings > 0; }, 15000));
    next->pane()->navigate(server.url("/after.html").toString());
    EXPECT_TRUE(waitFor([&] { return read; }, 15000));
    EXPECT_EQ(boxes.texts, QStringList{failure});
}
