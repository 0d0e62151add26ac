// End-to-end: the real window's voice. Announcements reach the engine only
// while "Enable Speech" is on, Control silences it, and a page's alert is
// read out like every message box.
#include "PaneParts.h"
#include "BoxCatcher.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QByteArray kPage = "<html><head><title>Spoken</title></head><body>Hello</body></html>";
const QByteArray kAlertPage =
    "<html><head><title>Alerting</title></head><body>"
    "<script>setTimeout(function () { alert('The form was sent'); }, 50);</script>"
    "</body></html>";
}

TEST(SpeakingWindow, AnnouncementsReachTheEngineOnlyWhileSpeechIsOn)
{
    TestHttpServer server;
    server.route("/spoken.html", kPage);
    MainWindowHarness::Options speechOff;
    speechOff.speechOff = true;
    MainWindowHarness harness(speechOff);
    // Speech off: the reading says nothing.
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/spoken.html").toString()));
    EXPECT_TRUE(harness.spoken().isEmpty()) << harness.spoken().join(" | ").toStdString();

    ASSERT_TRUE(harness.enableSpeech());
    harness.speech().clear();
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/spoken.html").toString()));
    EXPECT_TRUE(harness.spoken().contains(QStringLiteral("Spoken")));

    // Control stops all speech, whether keyboard echo is on or off.
    const int stopsBefore = harness.speech().stopCount();
    QTest::keyClick(parts(harness.pane()).textPane()->editor(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_GT(harness.speech().stopCount(), stopsBefore);

    // Switched off again: silent.
    harness.window()->enableSpeechItem()->trigger();
    harness.speech().clear();
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/spoken.html").toString()));
    EXPECT_TRUE(harness.spoken().isEmpty());
}

TEST(SpeakingWindow, APageAlertIsReadOut)
{
    TestHttpServer server;
    server.route("/alert.html", kAlertPage);
    MainWindowHarness harness;
    ASSERT_TRUE(harness.enableSpeech());
    harness.speech().clear();
    BoxCatcher boxes;
    ASSERT_TRUE(harness.typeAddressAndRead(server.url("/alert.html").toString()));
    ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
    EXPECT_EQ(boxes.texts.first(), QStringLiteral("The form was sent"));
    EXPECT_TRUE(harness.spoken().contains(QStringLiteral("The form was sent")))
        << harness.spoken().join(" | ").toStdString();
}
