// Where the shipped files are found, and the user's own voice file taking
// the shipped one's place.
#include "RecordingVoice.h"
#include "WaitFor.h"
#include "platform/DataFiles.h"
#include "platform/SettingsStore.h"
#include "speech/SpeechEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// Removes the user's voice file when a test ends, whatever it asserted.
struct UserVoiceFile {
    explicit UserVoiceFile(const QByteArray& content)
        : path(QDir(DataFiles::userFolder()).filePath(QStringLiteral("quellon.acf")))
    {
        written = writeFile(path, content);
    }
    ~UserVoiceFile() { QFile::remove(path); }
    QString path;
    bool written = false;
};

TEST(DataFiles, InstalledLayoutWinsOverFilesBesideTheProgram)
{
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    const QString share = root.filePath(QStringLiteral("usr/share/orlavo-2000"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // A program folder of its own (the build folder): its files lie beside it.
    EXPECT_EQ(DataFiles::shippedFolderFor(bin), QDir::cleanPath(bin));
    EXPECT_EQ(DataFiles::shippedFolderFor(bin + QLatin1Char('/')), QDir::cleanPath(bin));
    // Installed under any prefix: share/orlavo-2000 beside bin.
    ASSERT_TRUE(QDir().mkpath(share));
    EXPECT_EQ(DataFiles::shippedFolderFor(bin), QDir::cleanPath(share));
}

TEST(DataFiles, TheTestProgramsReadTheFilesOfTheBuildFolder)
{
    EXPECT_EQ(DataFiles::shippedFolder(), QCoreApplication::applicationDirPath());
    for (const char* name : {"start.html", "orlavohelp.txt", "quellon.acf"})
        EXPECT_TRUE(QFileInfo(DataFiles::shippedPath(QString::fromLatin1(name))).isFile()) << name;
}

TEST(DataFiles, TheUsersFolderIsTheSettingsFolder)
{
    const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                 .filePath(QStringLiteral("Orlavo 2000"));
    EXPECT_EQ(DataFiles::userFolder(), expected);
    EXPECT_EQ(QFileInfo(SettingsStore::filePath()).absolutePath(), expected);
    // Only a file the user has replaces the shipped one.
    EXPECT_EQ(DataFiles::folderFor(QStringLiteral("quellon.acf")), DataFiles::shippedFolder());
    UserVoiceFile voice("[Genie]\nBackend=espeak\n");
    ASSERT_TRUE(voice.written);
    EXPECT_EQ(DataFiles::folderFor(QStringLiteral("quellon.acf")), expected);
    EXPECT_EQ(DataFiles::folderFor(QStringLiteral("start.html")), DataFiles::shippedFolder());
    // A folder of that name is not a file.
    QFile::remove(voice.path);
    ASSERT_TRUE(QDir().mkpath(voice.path));
    EXPECT_EQ(DataFiles::folderFor(QStringLiteral("quellon.acf")), DataFiles::shippedFolder());
    QDir(voice.path).removeRecursively();
}

TEST(UserVoiceFile, TheEngineLoadsTheUsersFileOverTheShippedOne)
{
    for (const bool userFile : {false, true}) {
        std::optional<UserVoiceFile> voice;
        if (userFile) {
            voice.emplace("[Genie]\nBackend=speechd\nLanguage=en\n");
            ASSERT_TRUE(voice->written);
        }
        auto log = std::make_shared<SpeechLog>();
        SpeechEngine engine(std::make_unique<RecordingVoice>(log));
        engine.start();
        ASSERT_TRUE(waitFor([&] { return engine.isReady(); }, 5000));
        const QString expected = userFile ? voice->path : DataFiles::shippedPath(QStringLiteral("quellon.acf"));
        EXPECT_EQ(log->events().front().utterance, expected);
        engine.unload();
    }
}

} // namespace
