/*
 * Has a page script collect unnamed pictures, sends them to the text reader and hands the
 * recognised text to the links list, the lookup tables and the signals. readPictures starts both
 * kinds of batch, one for names and one read aloud on demand, and the reader's signals are matched
 * to them by batch number, 0 standing for none. A demand cuts a names batch short, and the names
 * are started again once it has finished. m_readings numbers the page readings, so an answer or
 * timer from an earlier page is dropped.
 */
#include "pane/reading/ImageNames.h"

#include "pane/reading/LinksList.h"
#include "platform/Announcer.h"
#include "platform/ImageTextReader.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/PageAidScripts.h"

#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <utility>

namespace {

constexpr int kNamesSide = 1000;   // pixels a side of a picture read for a name
constexpr int kInputWaitMs = 300;  // before the image inputs are looked at again
constexpr int kInputTries = 10;
const QByteArray kPngPrefix = QByteArrayLiteral("data:image/png;base64,");

// One picture of the answer: [link index, PNG], ["b", element id, picture
// address, PNG] or ["g", element id, PNG].
struct Found {
    QChar kind;   // 'a' link, 'b' button, 'g' picture of its own
    int link = -1;
    QString id;
    QString picture;
    QByteArray png;
};

// The answer's pictures; waiting: whether some are still on their way.
QVector<Found> pictures(const QVariant& answer, bool* waiting = nullptr)
{
    QVector<Found> out;
    const QVariantList entries = answer.toList();
    for (const QVariant& entry : entries) {
        const QVariantList part = entry.toList();
        // The count of pictures still on their way, ["w", n]; it has two parts like a link's
        // entry, so it is taken out first.
        if (part.size() == 2 && part.at(0).toString() == QLatin1String("w")) {
            if (waiting)
                *waiting = part.at(1).toInt() > 0;
            continue;
        }
        Found found;
        QVariant address;
        if (part.size() == 2) {
            found.kind = QLatin1Char('a');
            found.link = part.at(0).toInt();
            address = part.at(1);
        } else if (part.size() == 3 || part.size() == 4) {
            const QString kind = part.at(0).toString();
            // The tag has to fit the length: four parts only with "b", three only with "g"; other
            // entries are skipped.
            if (kind != (part.size() == 4 ? QLatin1String("b") : QLatin1String("g")))
                continue;
            found.kind = kind.at(0);
            found.id = part.at(1).toString().left(64);
            if (found.id.isEmpty())
                continue;
            if (part.size() == 4)
                found.picture = part.at(2).toString();
            address = part.last();
        } else {
            continue;
        }
        const QByteArray data = address.toString().toLatin1();
        // An entry whose address is not base64 PNG data is left out and does not count towards the
        // limit below.
        if (!data.startsWith(kPngPrefix))
            continue;
        found.png = QByteArray::fromBase64(data.mid(kPngPrefix.size()));
        out.push_back(std::move(found));
        if (out.size() >= ImageTextReader::kMaxPictures)
            break;
    }
    return out;
}

} // namespace

ImageNames::ImageNames(const Parts& parts) : m_parts(parts), m_reader(new ImageTextReader(this))
{
    connect(m_reader, &ImageTextReader::recognised, this, [this](quint64 batch, int key, const QString& text) {
        if (batch == m_namesBatch) {
            // The key is the picture's place in m_targets, as readPictures gave it out.
            if (key >= 0 && key < m_targets.size())
                named(m_targets.at(key), text);
        } else if (batch == m_sayBatch) {
            m_saidOne = true;
            m_parts.announcer.say(tr("text from image: %1").arg(text), false);
        }
    });
    connect(m_reader, &ImageTextReader::finished, this, [this](quint64 batch) {
        if (batch == m_namesBatch) {
            m_namesBatch = 0;
            m_targets.clear();
            // The flag is cleared as it is tested, and only a new names answer sets it again. Up
            // to 10 further looks are made for a page, each 300 ms after a batch ends; the count
            // goes back to 0 in readingBegun.
            if (std::exchange(m_inputsWaiting, false) && ++m_inputTries <= kInputTries) {
                // The image inputs' pictures still on their way are read
                // again once they may have come.
                QTimer::singleShot(kInputWaitMs, this, [this, reading = m_readings] {
                    if (reading == m_readings && m_namesBatch == 0 && m_sayBatch == 0)
                        readPictures(PageAidScripts::unnamedImages(ImageTextReader::kMaxPictures, kNamesSide, {}, true),
                                     Use::Names);
                });
            }
            // Sent at the end of each names batch, so a page whose inputs are looked at again can
            // send it more than once.
            emit allRead();
        }
        if (batch != m_sayBatch)
            return;
        m_sayBatch = 0;
        if (!std::exchange(m_saidOne, true))
            m_parts.announcer.say(tr("No text found in the picture"), false);
        // The names it went before are read again.
        if (std::exchange(m_namesCut, false))
            pageRead();
    });
}

ImageNames::~ImageNames() = default;

void ImageNames::readingBegun()
{
    // A script answer still to come carries the old number and is dropped; with both batch numbers
    // at 0, late signals of the reader find no batch to belong to.
    ++m_readings;
    m_namesBatch = 0;
    m_sayBatch = 0;
    m_namesCut = false;
    m_names.clear();
    m_buttonNames.clear();
    m_graphicNames.clear();
    m_buttonPictures.clear();
    m_targets.clear();
    m_inputsWaiting = false;
    m_inputTries = 0;
    m_reader->cancel();
}

void ImageNames::named(const Target& target, const QString& text)
{
    switch (target.kind) {
    case Target::Kind::Link:
        m_names.insert(target.link, text);
        m_parts.linksList.nameFromImage(target.link, text);
        emit linkNamed(target.link, text);
        break;
    case Target::Kind::Button:
        m_buttonNames.insert(target.id, text);
        if (!target.picture.isEmpty()) {
            // The first text for a picture address is stored, and the same text again keeps it.
            // "Search" followed by "Go" stores an empty string, which no later non-empty text
            // equals, so the address stays without a name.
            auto known = m_buttonPictures.constFind(target.picture);
            m_buttonPictures.insert(target.picture,
                                    known == m_buttonPictures.cend() || known.value() == text ? text : QString());
        }
        emit buttonNamed(target.id, text);
        break;
    case Target::Kind::Graphic:
        m_graphicNames.insert(target.id, text);
        emit graphicNamed(target.id, text);
        break;
    }
}

void ImageNames::pageRead()
{
    readPictures(PageAidScripts::unnamedImages(ImageTextReader::kMaxPictures, kNamesSide), Use::Names);
}

void ImageNames::recogniseLinks(const QVector<int>& links)
{
    if (links.isEmpty()) {
        m_parts.announcer.say(tr("No picture at the caret"), false);
        return;
    }
    readPictures(PageAidScripts::unnamedImages(1, ImageTextReader::kMaxSide, links), Use::Say);
}

void ImageNames::readPictures(const QString& script, Use use)
{
    // The answer comes back later, when this object may be gone or another page being read.
    QPointer<ImageNames> self(this);
    m_parts.browser.runIsolated(script, [self, use, reading = m_readings](const QVariant& answer) {
        if (!self || self->m_readings != reading)
            return;
        bool waiting = false;
        const QVector<Found> found = pictures(answer, &waiting);
        if (use == Use::Say && found.isEmpty()) {
            self->m_parts.announcer.say(tr("No picture at the caret"), false);
            return;
        }
        QVector<ImageTextReader::Picture> read;
        QVector<Target> targets;
        read.reserve(found.size());
        for (const Found& picture : found) {
            Target target;
            target.kind = picture.kind == QLatin1Char('b')   ? Target::Kind::Button
                          : picture.kind == QLatin1Char('g') ? Target::Kind::Graphic
                                                             : Target::Kind::Link;
            target.link = picture.link;
            target.id = picture.id;
            target.picture = picture.picture;
            // The key is the size before the push, so picture 0 belongs to target 0 and so on;
            // both lists must grow together.
            read.push_back({int(targets.size()), picture.png});
            targets.push_back(std::move(target));
        }
        // Reading on demand goes before the names still to be read.
        if (use == Use::Say) {
            self->m_saidOne = false;
            // Say names batch 7 is running: its number is given up here, so its later results
            // match nothing, and m_namesCut has pageRead start over when the demand ends. A flag
            // already set is kept, as a second demand may come before the first has finished.
            self->m_namesCut = self->m_namesCut || self->m_namesBatch != 0;
            self->m_namesBatch = 0;
            self->m_sayBatch = self->m_reader->read(std::move(read));
        } else if (self->m_sayBatch != 0) {
            // A picture read on demand is never dropped for the names: they
            // are read once it has been said.
            self->m_namesCut = true;
        } else {
            self->m_targets = std::move(targets);
            self->m_inputsWaiting = waiting;
            self->m_namesBatch = self->m_reader->read(std::move(read));
        }
    });
}
