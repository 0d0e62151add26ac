#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Reading a help outline file: one topic per line, nested by leading tabs
// (up to four), the topic's name before its first colon and its help text
// after the colon and one more character. The file is untrusted: bad bytes
// read as replacement characters, and past the bounds below it is not an
// outline any more.
namespace HelpOutlineText {

constexpr qint64 kMaxFileBytes = 1 << 20;
constexpr int kMaxTopics = 10000;
constexpr int kMaxTopicLength = 1000;

// One topic line, placed: under parent (an index into the topics before
// it, -1 for a root) right after the sibling after (-1: as the last one).
struct Topic {
    int level = 0;
    QString text;
    QString tag;
    int parent = -1;
    int after = -1;
};

struct Parsed {
    QList<Topic> topics;
    QString error;   // empty when every line was placed
};

// Reads the outline from the file's bytes (UTF-8). On a line that cannot be
// placed, or past kMaxTopics, it stops there with the topics read so far;
// topic names are cut at kMaxTopicLength.
Parsed parse(const QByteArray& bytes);

}
