#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QObject>
#include <QStringList>

class Announcer;
class FormFields;
class QComboBox;

// The links list at the top of the side bar: a heading entry naming the page
// and its link count, then every link's text in document order, each with its
// address in the links address table. Enter or a double click follows the
// selected entry; the heading reloads the page.
class LinksList : public QObject {
    Q_OBJECT
public:
    // box: the list the user walks; forms: where each link is wrapped to speak.
    LinksList(QComboBox& box, FormFields& forms, Announcer& announcer);

    void rebuild(const DocumentSnapshot& doc);
    // The go action: follows the selected entry.
    void go();
    // The links address table: element 0 the page, element k the k-th link.
    const QStringList& addresses() const { return m_addresses; }

signals:
    // The user chose to go to this address.
    void followed(const QString& address);

private:
    QComboBox& m_box;
    FormFields& m_forms;
    Announcer& m_announcer;
    QStringList m_addresses;
    bool m_rebuilding = false;
    quint64 m_generation = 0;
};
