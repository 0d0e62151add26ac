#pragma once
#include <QString>
#include <QtGlobal>
#include <cstddef>

// Where a voice puts its sound: 16-bit signed mono samples. open, write
// and drain are called on the voice's synthesis thread; flush may come
// from any thread, also while a write or drain is under way, and must make
// both return promptly.
class AudioSink {
public:
    virtual ~AudioSink() = default;

    // Prepares the output for this sample rate. Returns false, with a
    // description in error, when there is no output; the voice then keeps
    // working and its sound goes nowhere.
    virtual bool open(int sampleRate, QString* error) = 0;
    // The rate given to open, 0 before.
    virtual int sampleRate() const = 0;
    // The samples of a new utterance follow.
    virtual void beginUtterance() {}
    virtual void write(const qint16* samples, std::size_t count) = 0;
    // Returns once everything written has been heard.
    virtual void drain() {}
    // Drops everything written and not yet heard, at once.
    virtual void flush() = 0;
};
