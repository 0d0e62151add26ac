#include "platform/ImageTextReader.h"
#include "TextPictures.h"
#include "WaitFor.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(ImageTextReaderEngine, ReadsTheWordsOfClearPicturesAndNothingOfOthers)
{
    ImageTextReader::Engine engine;
    ASSERT_TRUE(engine.ready()) << "Tesseract's English data (tesseract-ocr-eng) is missing";
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* text;   // empty: no text
    };
    QImage blank(200, 80, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QByteArray blankBytes = pngBytes(blank);
    const Case cases[] = {
        {"a word", textPicture(QStringLiteral("SUBSCRIBE")), "SUBSCRIBE"},
        {"two words", textPicture(QStringLiteral("Buy Tickets")), "Buy Tickets"},
        {"small letters", textPicture(QStringLiteral("Contact"), 14), "Contact"},
        {"transparent ground", textPicture(QStringLiteral("Download"), 40, true), "Download"},
        {"blank picture", blankBytes, ""},
        {"not a picture", QByteArrayLiteral("<html>not a picture</html>"), ""},
        {"empty", QByteArray(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.read(c.bytes), QLatin1String(c.text)) << c.name;
}

TEST(ImageTextReader, ReadsABatchOffTheCallingThreadAndANewerBatchDropsTheOlder)
{
    ImageTextReader reader;
    QVector<ImageTextReader::Picture> first;
    for (int i = 0; i < 20; ++i)
        first.push_back({i, textPicture(QStringLiteral("OLDER"))});
    QVector<ImageTextReader::Picture> second{{7, textPicture(QStringLiteral("NEWER"))}};
    QList<std::tuple<quint64, int, QString>> heard;
    QList<quint64> finished;
    QObject::connect(&reader, &ImageTextReader::recognised, [&](quint64 batch, int key, const QString& text) {
        heard.push_back({batch, key, text});
    });
    QObject::connect(&reader, &ImageTextReader::finished, [&](quint64 batch) { finished.push_back(batch); });
    const quint64 older = reader.read(first);
    const quint64 newer = reader.read(second);
    ASSERT_TRUE(waitFor([&] { return finished.contains(newer); }, 60000));
    EXPECT_TRUE(finished.contains(older));
    // The older batch stopped at once: at most the picture under way was read.
    int olderRead = 0;
    for (const auto& [batch, key, text] : heard)
        olderRead += batch == older;
    EXPECT_LE(olderRead, 1);
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.last(), std::make_tuple(newer, 7, QStringLiteral("NEWER")));
}

} // namespace
