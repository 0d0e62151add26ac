#include "pane/reading/ImageNames.h"

#include "pane/reading/LinksList.h"
#include "platform/Announcer.h"
#include "platform/ImageTextReader.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/PageAidScripts.h"

#include <QPointer>
#include <QVariantList>
#include <utility>

namespace {

constexpr int kNamesSide = 1000;   // pixels a side of a picture read for a name
const QByteArray kPngPrefix = QByteArrayLiteral("data:image/png;base64,");

QVector<ImageTextReader::Picture> pictures(const QVariant& answer)
{
    QVector<ImageTextReader::Picture> out;
    const QVariantList entries = answer.toList();
    for (const QVariant& entry : entries) {
        const QVariantList pair = entry.toList();
        if (pair.size() != 2)
            continue;
        const QByteArray address = pair.at(1).toString().toLatin1();
        if (!address.startsWith(kPngPrefix))
            continue;
        out.push_back({pair.at(0).toInt(), QByteArray::fromBase64(address.mid(kPngPrefix.size()))});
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
            m_names.insert(key, text);
            m_parts.linksList.nameFromImage(key, text);
            emit linkNamed(key, text);
        } else if (batch == m_sayBatch) {
            m_saidOne = true;
            m_parts.announcer.say(tr("text from image: %1").arg(text), false);
        }
    });
    connect(m_reader, &ImageTextReader::finished, this, [this](quint64 batch) {
        if (batch == m_namesBatch) {
            m_namesBatch = 0;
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
    ++m_readings;
    m_namesBatch = 0;
    m_sayBatch = 0;
    m_namesCut = false;
    m_names.clear();
    m_reader->cancel();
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
    QPointer<ImageNames> self(this);
    m_parts.browser.runIsolated(script, [self, use, reading = m_readings](const QVariant& answer) {
        if (!self || self->m_readings != reading)
            return;
        QVector<ImageTextReader::Picture> found = pictures(answer);
        if (use == Use::Say && found.isEmpty()) {
            self->m_parts.announcer.say(tr("No picture at the caret"), false);
            return;
        }
        // Reading on demand goes before the names still to be read.
        if (use == Use::Say) {
            self->m_saidOne = false;
            self->m_namesCut = self->m_namesCut || self->m_namesBatch != 0;
            self->m_namesBatch = 0;
            self->m_sayBatch = self->m_reader->read(std::move(found));
        } else if (self->m_sayBatch != 0) {
            // A picture read on demand is never dropped for the names: they
            // are read once it has been said.
            self->m_namesCut = true;
        } else {
            self->m_namesBatch = self->m_reader->read(std::move(found));
        }
    });
}
