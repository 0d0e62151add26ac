#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QObject>

class BrowserPane;

// The links list at the top of the side bar: a heading entry naming the page
// and its link count, then every link's text in document order, each with its
// address in the pane's links address table. Enter or a double click follows
// the selected entry; the heading reloads the page.
class LinksList : public QObject {
    Q_OBJECT
public:
    explicit LinksList(BrowserPane& pane);

    void rebuild(const DocumentSnapshot& doc);
    // The go action: follows the selected entry.
    void go();

private:
    BrowserPane& m_pane;
    bool m_rebuilding = false;
    quint64 m_generation = 0;
};
