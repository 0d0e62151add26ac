/*
 * Serves the heading and the page's links to a view straight from its own vector, with no stored
 * entry per row. Row 0 is the heading and row k stands for link k - 1, a shift that data, address
 * and nameFromImage each have to keep.
 */
#include "pane/reading/LinksModel.h"

#include "platform/web/RoleWords.h"

#include <utility>

LinksModel::LinksModel(QString heading, QString pageAddress, QVector<ElementInfo> links,
                       QObject* parent)
    : QAbstractListModel(parent),
      m_heading(std::move(heading)),
      m_pageAddress(std::move(pageAddress)),
      m_links(std::move(links))
{
}

int LinksModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_links.size()) + 1;
}

QVariant LinksModel::data(const QModelIndex& index, int role) const
{
    // Row m_links.size() is valid: with 3 links the rows run from 0 to 3.
    if (!index.isValid() || index.column() != 0 || index.row() < 0 || index.row() > m_links.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.row() == 0)
        return m_heading;
    const ElementInfo& link = m_links.at(index.row() - 1);
    if (link.nameFromImage)
        return RoleWords::fromImage(link.innerText);
    return link.innerText.isEmpty() ? link.href : link.innerText;
}

void LinksModel::nameFromImage(int link, const QString& text)
{
    if (link < 0 || link >= m_links.size())
        return;
    ElementInfo& named = m_links[link];
    named.innerText = text;
    named.nameFromImage = true;
    // Link 4 is shown in row 5; views redraw it on this signal.
    const QModelIndex row = index(link + 1);
    emit dataChanged(row, row);
}

QString LinksModel::address(int row) const
{
    if (row == 0)
        return m_pageAddress;
    if (row < 0 || row > m_links.size())
        return {};
    return m_links.at(row - 1).href;
}
