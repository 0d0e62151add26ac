#pragma once
#include <QObject>
#include <QHash>
#include <QString>
#include <QVector>

class Announcer;
class BrowserControl;
class ImageTextReader;
class LinksList;

// Names the page's links and buttons that have none by the text read out
// of their pictures ("SUBSCRIBE, text from image"), once the page has been
// read, and reads the text of its pictures that have no name and are not
// decorative: the links in the links list and when the link takes the
// focus; the rest is told to whoever shows them. Only the page being read
// is looked at, only what has no name, at most a few hundred pictures in
// all; the reading is done on a worker thread. Recognise Image reads the
// picture of one link on demand.
class ImageNames : public QObject {
    Q_OBJECT
public:
    struct Parts {
        BrowserControl& browser;
        LinksList& linksList;
        Announcer& announcer;
    };
    explicit ImageNames(const Parts& parts);
    ~ImageNames() override;

    // A page's reading has begun: what is left of the last page is dropped.
    void readingBegun();
    // The page has been read: its unnamed pictures are read.
    void pageRead();
    // Reads aloud the picture of the first of these links (the page's, by
    // index) that has one; none: there is no picture to read.
    void recogniseLinks(const QVector<int>& links);
    // The names found on the page being read, by link index.
    const QHash<int, QString>& names() const { return m_names; }
    // The texts of its buttons and of its pictures of their own, by the
    // element's id.
    const QHash<QString, QString>& buttonNames() const { return m_buttonNames; }
    const QHash<QString, QString>& graphicNames() const { return m_graphicNames; }
    // A button's name by the address of the picture it shows; empty when
    // none, or when buttons showing that picture were named two ways.
    QString buttonNameByPicture(const QString& address) const { return m_buttonPictures.value(address); }

signals:
    // The page's link at this index is named by its picture's text (the
    // links list has the name already).
    void linkNamed(int link, const QString& text);
    // The page's button with this element id is named by its picture's text.
    void buttonNamed(const QString& id, const QString& text);
    // The page's picture with this element id shows this text.
    void graphicNamed(const QString& id, const QString& text);
    // The last page's unnamed pictures have all been read.
    void allRead();

private:
    enum class Use { Names, Say };
    // What a picture read for the names belongs to.
    struct Target {
        enum class Kind { Link, Button, Graphic };
        Kind kind = Kind::Link;
        int link = -1;
        QString id;
        QString picture;   // a button's: its picture's address
    };
    void named(const Target& target, const QString& text);
    void readPictures(const QString& script, Use use);

    Parts m_parts;
    ImageTextReader* m_reader = nullptr;   // a child
    quint64 m_readings = 0;
    quint64 m_namesBatch = 0;
    quint64 m_sayBatch = 0;
    bool m_saidOne = false;
    bool m_namesCut = false;
    QHash<int, QString> m_names;   // a reading on demand went before the names
    QHash<QString, QString> m_buttonNames;
    QHash<QString, QString> m_graphicNames;
    QHash<QString, QString> m_buttonPictures;   // empty text: named two ways
    QVector<Target> m_targets;     // of the names' batch, by picture key
    bool m_inputsWaiting = false;  // image inputs' pictures were on their way
    int m_inputTries = 0;
};
