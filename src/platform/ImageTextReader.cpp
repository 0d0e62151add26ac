#include "platform/ImageTextReader.h"

#include <QImage>
#include <QPointer>
#include <QThread>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <omp.h>
#include <time.h>

namespace {

// The processor time the calling thread has used, in milliseconds.
qint64 threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Called by the engine as it goes: true ends the picture's recognition.
bool overTimeBudget(void* startMs, int /*words*/)
{
    return threadMilliseconds() - *static_cast<qint64*>(startMs) > ImageTextReader::kMaxMilliseconds;
}

constexpr int kMinConfidence = 50;   // percent
// Text of a few pixels is read better a few times larger.
constexpr int kSmallHeight = 60;

QImage prepared(const QByteArray& bytes)
{
    QImage image;
    if (!image.loadFromData(bytes) || image.isNull() || image.width() < 4 || image.height() < 4)
        return {};
    const int side = qMax(image.width(), image.height());
    if (side > ImageTextReader::kMaxSide)
        image = image.scaled(ImageTextReader::kMaxSide, ImageTextReader::kMaxSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    else if (image.height() < kSmallHeight && side * 3 <= ImageTextReader::kMaxSide)
        image = image.scaled(image.width() * 3, image.height() * 3, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    // Transparent parts read as white paper, not black.
    QImage paper(image.size(), QImage::Format_RGB888);
    paper.fill(Qt::white);
    {
        QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uchar* out = paper.scanLine(y);
            for (int x = 0; x < argb.width(); ++x) {
                const int a = qAlpha(in[x]);
                const auto blend = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
                out[3 * x] = uchar(blend(qRed(in[x])));
                out[3 * x + 1] = uchar(blend(qGreen(in[x])));
                out[3 * x + 2] = uchar(blend(qBlue(in[x])));
            }
        }
    }
    return paper;
}

bool clearText(const QString& text)
{
    int letters = 0;
    for (const QChar c : text)
        letters += c.isLetterOrNumber();
    return letters >= 2;
}

} // namespace

struct ImageTextReader::Engine::Impl {
    tesseract::TessBaseAPI api;
    bool ready = false;
};

ImageTextReader::Engine::Engine() : d(std::make_unique<Impl>())
{
    // One picture is small work: the engine's parallel loops only wait on
    // each other, at great cost on a busy machine. They run on the thread
    // that reads.
    omp_set_num_threads(1);
    d->ready = d->api.Init(nullptr, "eng") == 0;
    if (d->ready) {
        d->api.SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
        // Its notes on each picture ("Estimating resolution as ...") are not ours to print.
        d->api.SetVariable("debug_file", "/dev/null");
    }
}

ImageTextReader::Engine::~Engine()
{
    if (d->ready)
        d->api.End();
}

bool ImageTextReader::Engine::ready() const
{
    return d->ready;
}

QString ImageTextReader::Engine::read(const QByteArray& bytes)
{
    if (!d->ready)
        return {};
    const QImage image = prepared(bytes);
    if (image.isNull())
        return {};
    d->api.SetImage(image.constBits(), image.width(), image.height(), 3, int(image.bytesPerLine()));
    // The limit counts the thread's own time: on a busy machine a picture
    // that waits for the processor is not cut short (and said to hold no
    // text) for it.
    tesseract::ETEXT_DESC monitor;
    qint64 startMs = threadMilliseconds();
    monitor.cancel = &overTimeBudget;
    monitor.cancel_this = &startMs;
    monitor.set_deadline_msecs(kMaxWaitMilliseconds);
    QString text;
    if (d->api.Recognize(&monitor) == 0 && d->api.MeanTextConf() >= kMinConfidence) {
        std::unique_ptr<char[]> utf8(d->api.GetUTF8Text());
        if (utf8)
            text = QString::fromUtf8(utf8.get()).simplified();
    }
    d->api.Clear();
    return clearText(text) ? text : QString();
}

ImageTextReader::ImageTextReader(QObject* parent)
    : QObject(parent), m_latest(std::make_shared<std::atomic<quint64>>(0))
{
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("ImageTextReader"));
    m_worker = new QObject;
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start(QThread::LowPriority);
}

ImageTextReader::~ImageTextReader()
{
    cancel();
    m_thread->quit();
    m_thread->wait();
}

quint64 ImageTextReader::read(QVector<Picture> pictures)
{
    const quint64 batch = ++*m_latest;
    if (pictures.size() > kMaxPictures)
        pictures.resize(kMaxPictures);
    QPointer<ImageTextReader> self(this);
    // The engine is made on the worker at its first picture and stays there.
    QMetaObject::invokeMethod(m_worker, [self, batch, pictures = std::move(pictures),
                                         latest = m_latest, engine = &m_engine] {
        for (const Picture& picture : pictures) {
            if (latest->load() != batch)
                break;
            if (!*engine)
                *engine = std::make_shared<Engine>();
            const QString text = (*engine)->read(picture.bytes);
            if (!text.isEmpty() && latest->load() == batch)
                QMetaObject::invokeMethod(self, [self, batch, key = picture.key, text] {
                    if (self)
                        emit self->recognised(batch, key, text);
                }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(self, [self, batch] {
            if (self)
                emit self->finished(batch);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
    return batch;
}

void ImageTextReader::cancel()
{
    ++*m_latest;
}
