#pragma once
#include <QObject>
#include <QString>

class BrowserControl;

// Reads a PDF file like a page: its text is taken out on a worker thread
// and shown in the browser as a plain page at the file's own address,
// which the page reading then reads (title, "Page <n>" lines, links).
class DocumentReading : public QObject {
    Q_OBJECT
public:
    DocumentReading(BrowserControl& browser, QObject* parent = nullptr);

    // True for a file that is read here rather than shown by the engine.
    static bool isDocument(const QString& path);
    // Reads path; a later call wins over one still being read.
    void read(const QString& path);

signals:
    // The text of path is being taken out ("Reading doc.pdf").
    void reading(const QString& text);

private:
    BrowserControl& m_browser;
    quint64 m_reads = 0;
};
