// The settings file is untrusted and its folder may refuse writes: the
// program goes on with the defaults, and the trouble is told once.
#include "BoxCatcher.h"
#include "MainWindowHarness.h"
#include "WaitFor.h"

#include "platform/SettingsStore.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

MainWindowHarness::Options keepStore()
{
    MainWindowHarness::Options o;
    o.clearStore = false;
    o.waitForFirstPage = false;
    return o;
}

void writeSettingsFile(const QByteArray& content)
{
    const QString path = SettingsStore::filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// A folder where the settings file should be: nothing can be saved, even as root.
class UnsavableStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainWindowHarness::clearStore();
        ASSERT_TRUE(QDir().mkpath(SettingsStore::filePath()));
    }
    void TearDown() override { QDir(SettingsStore::filePath()).removeRecursively(); }
};

} // namespace

TEST_F(UnsavableStore, AWindowStartsWithTheDefaultsAndSaysOnceWhereSavingFails)
{
    BoxCatcher boxes;
    MainWindowHarness harness(keepStore());
    MainWindow* w = harness.window();
    ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
    const QString folder = QDir::toNativeSeparators(QFileInfo(SettingsStore::filePath()).absolutePath());
    EXPECT_EQ(boxes.texts, QStringList{"Settings cannot be saved in " + folder});
    // Choices still work; nothing more is said about saving them.
    w->groupItems(MainMenu::Group::Rate).at(4)->trigger();
    w->action(MainMenu::Command::StatusChangeFeedback)->trigger();
    runEventsFor(100);
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(w->action(MainMenu::Command::StatusChangeFeedback)->isChecked());
    EXPECT_FALSE(SettingsStore::write(Store::kTitle, Store::kSettings, Store::kRate, "1"));
}

TEST(SettingsFile, ATooLargeFileIsSetAsideAndTheDefaultsApply)
{
    MainWindowHarness::clearStore();
    const QString aside = SettingsStore::filePath() + ".too-large";
    QFile::remove(aside);
    QByteArray huge = "[Orlavo%202000]\nSettings\\Rate=4\n";
    huge += QByteArray(SettingsStore::kMaxFileBytes, '#');
    writeSettingsFile(huge);

    BoxCatcher boxes;
    MainWindowHarness harness(keepStore());
    ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().contains("was too large and was set aside as"))
        << boxes.texts.first().toStdString();
    EXPECT_EQ(QFileInfo(aside).size(), huge.size());
    // The defaults apply, and they are saved in a new file of a usual size.
    EXPECT_EQ(SettingsStore::read(Store::kTitle, Store::kSettings, "Rate", "<absent>"), "2");
    EXPECT_LT(QFileInfo(SettingsStore::filePath()).size(), 4096);
    QFile::remove(aside);
}

TEST(SettingsFile, BadBytesAndBadNumbersGiveTheDefaultsOrTheUsualReport)
{
    const struct {
        const char* name;
        QByteArray content;
        QStringList boxes;
    } cases[] = {
        {"binary", QByteArray("\0\xff\xfe[\x01\n=\n\n\0\0[[[", 14), {}},
        {"values that are not numbers, far too long",
         "[Orlavo%202000]\nSettings\\Rate=" + QByteArray(100000, '9') + "\n", {"FormLoad Error: Overflow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowHarness::clearStore();
        writeSettingsFile(c.content);
        BoxCatcher boxes;
        MainWindowHarness harness(keepStore());
        ASSERT_NE(harness.window(), nullptr);
        runEventsFor(100);
        EXPECT_EQ(boxes.texts, c.boxes);
        EXPECT_TRUE(harness.window()->isVisible());
    }
    MainWindowHarness::clearStore();
}
