#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QAbstractListModel>
#include <QVector>

// The links list's entries, read in place from the page's links: entry 0
// is the heading (the page's address behind it), entry k the k-th link's
// text, or its address when it has none. A page of a hundred thousand
// links is listed without an entry made for each.
class LinksModel : public QAbstractListModel {
public:
    LinksModel(QString heading, QString pageAddress, QVector<ElementInfo> links,
               QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The address behind an entry; empty for one out of range.
    QString address(int row) const;
    // The link at this index (in document order) is named by its picture's text.
    void nameFromImage(int link, const QString& text);

private:
    QString m_heading;
    QString m_pageAddress;
    QVector<ElementInfo> m_links;
};
