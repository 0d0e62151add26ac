#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The text of a PDF file, read through Poppler: its title, each page's
// lines and the web links on it. Reads a file on disk and touches nothing
// else, so it may run on a worker thread.
struct PdfLink {
    QString text;      // the text under the link's area (its address when none)
    QString address;   // http, https or mailto only
};

struct PdfPageText {
    QStringList lines;
    QList<PdfLink> links;
};

struct PdfText {
    enum class Outcome { Read, NoText, Locked, Unreadable };
    Outcome outcome = Outcome::Unreadable;
    QString title;     // the document's own title, else the file's name
    QList<PdfPageText> pages;
    // The pages after these many characters of text are not read.
    static constexpr qsizetype kMaxText = 4'000'000;
    bool readInPart = false;

    static PdfText read(const QString& path);
};
