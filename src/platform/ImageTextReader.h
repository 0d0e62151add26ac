#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>
#include <atomic>
#include <memory>

class QThread;

// Reads the text in pictures with Tesseract, on a worker thread of its own:
// the interface thread only hands the pictures over and gets the texts back.
// Each picture is bounded in size and in time; a text that is not clearly
// text (too short, or recognised with little confidence) is none.
class ImageTextReader : public QObject {
    Q_OBJECT
public:
    // A picture to read: its encoded bytes (PNG, JPEG, ...) and what it is
    // known by to the caller.
    struct Picture {
        int key = 0;
        QByteArray bytes;
    };
    static constexpr int kMaxPictures = 300;       // of one batch; the rest are dropped
    static constexpr int kMaxSide = 2000;          // pixels, after scaling
    // Recognition of one picture: at most this much of the reading thread's
    // own time, and this much time in all however busy the machine is.
    static constexpr int kMaxMilliseconds = 2000;
    static constexpr int kMaxWaitMilliseconds = 20000;

    explicit ImageTextReader(QObject* parent = nullptr);
    ~ImageTextReader() override;

    // Reads the pictures in order; a newer batch drops what is left of an
    // older one. Returns the batch's number.
    quint64 read(QVector<Picture> pictures);
    // Drops what is left to read.
    void cancel();

    // The text of one decoded picture, read where it is called (the worker
    // calls it; a benchmark may too). Empty when there is no clear text.
    class Engine;

signals:
    // One picture's text (never empty).
    void recognised(quint64 batch, int key, const QString& text);
    // The batch has been read whole (or dropped).
    void finished(quint64 batch);

private:
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr;
    std::shared_ptr<Engine> m_engine;
    std::shared_ptr<std::atomic<quint64>> m_latest;
};

// One Tesseract instance; not for two threads at once.
class ImageTextReader::Engine {
public:
    Engine();
    ~Engine();
    bool ready() const;
    QString read(const QByteArray& bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
