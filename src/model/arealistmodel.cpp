/*
 * Keeps a flat copy of the area rows and serves it to a Qt view cell by cell. setRows compares the
 * new rows with the held ones and announces the differences, while clear drops everything with a
 * reset. The fifth header is held as state of its own, so it survives both.
 */
#include "model/arealistmodel.h"

#include "model/areatexts.h"

#include <algorithm>

AreaListModel::AreaListModel(QObject *parent)
    : QAbstractTableModel(parent)
    , header5(AreaTexts::columnHeader(5))
{ }

int AreaListModel::rowCount(const QModelIndex &parent) const
{
    // Qt passes a valid parent to ask for the children of a cell; a table has none.
    return parent.isValid() ? 0 : int(areaRows.size());
}

int AreaListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant AreaListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= areaRows.size())
        return {};
    const AreaRow &r = areaRows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case 0:
            return r.text;
        case 1:
            return r.link;
        case 2:
            return r.target;
        case 3:
            return r.coords;
        case 4:
            return r.message;
        default:
            return {};
        }
    }
    // Icons count from 1 and the list from 0: icon 3 shows icons.at(2). Icon 0, or a list not yet
    // set, gives no picture.
    if (role == Qt::DecorationRole && index.column() == 0 && r.icon >= 1 && r.icon <= icons.size())
        return icons.at(r.icon - 1);
    return {};
}

QVariant AreaListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 4)
        return header5;
    return AreaTexts::columnHeader(section + 1);
}

void AreaListModel::setRows(const QList<AreaRow> &rows)
{
    const qsizetype old = areaRows.size();
    const qsizetype common = std::min(old, rows.size());
    // Rows in both lists change in place, so the view keeps its current row.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < common; ++i) {
        if (areaRows.at(i) != rows.at(i)) {
            if (first < 0)
                first = i;
            last = i;
            areaRows[i] = rows.at(i);
        }
    }
    // One signal spans the first to the last changed row, so with rows 2 and 5 changed, 3 and 4
    // are announced too. It goes out before the row count changes, while both indexes are still
    // valid.
    if (first >= 0)
        emit dataChanged(index(int(first), 0), index(int(last), 4));
    if (rows.size() > old) {
        // Both bounds are inclusive: going from 3 rows to 5 inserts rows 3 to 4.
        beginInsertRows(QModelIndex(), int(old), int(rows.size()) - 1);
        areaRows.append(rows.mid(old));
        endInsertRows();
    } else if (rows.size() < old) {
        beginRemoveRows(QModelIndex(), int(rows.size()), int(old) - 1);
        areaRows.resize(rows.size());
        endRemoveRows();
    }
}

void AreaListModel::clear()
{
    if (areaRows.isEmpty())
        return;
    beginResetModel();
    areaRows.clear();
    endResetModel();
}

void AreaListModel::setMessageHeader(const QString &header)
{
    header5 = header;
    emit headerDataChanged(Qt::Horizontal, 4, 4);
}

void AreaListModel::setIcons(const QList<QIcon> &shapeIcons)
{
    icons = shapeIcons;
}
