#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QObject>
#include <QPointer>

class Announcer;
class FormFields;
class LinksModel;
class QComboBox;

// The links list at the top of the side bar: a heading entry naming the page
// and its link count, then every link's text in document order, each with its
// address behind it. Enter or a double click follows the selected entry; the
// heading reloads the page.
class LinksList : public QObject {
    Q_OBJECT
public:
    // box: the list the user walks; forms: where each link is wrapped to speak.
    LinksList(QComboBox& box, FormFields& forms, Announcer& announcer);

    // announce: the heading entry is said as it is selected (a reading that
    // said the heading at its step already leaves it out). page: the links
    // are the page's own (they are wrapped to speak as they take the
    // focus); otherwise a part of it (its article) is listed.
    void rebuild(const DocumentSnapshot& doc, bool announce = true, bool page = true);
    // The heading entry of a page with this many links: named by nameProp,
    // else its title, else its address.
    static QString heading(qsizetype links, const QString& nameProp, const QString& title,
                           const QString& location);
    // The page's link at this index (in document order) is named by the
    // text read out of its picture, in the list and when it takes the focus.
    void nameFromImage(int link, const QString& text);
    // The page whose own links were listed last.
    const DocumentSnapshot& page() const { return m_page; }
    // The go action: follows the selected entry.
    void go();
    // The address behind an entry: entry 0 the page, entry k the k-th link;
    // empty for an entry out of range.
    QString address(int entry) const;

signals:
    // The user chose to go to this address.
    void followed(const QString& address);

private:
    QComboBox& m_box;
    FormFields& m_forms;
    Announcer& m_announcer;
    QPointer<LinksModel> m_model;
    bool m_rebuilding = false;
    DocumentSnapshot m_page;
    bool m_listingPage = true;
};
