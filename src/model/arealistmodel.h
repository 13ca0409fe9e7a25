#pragma once

#include "model/arearow.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

// The area list of the image map editor: one row per linked area, in linking order, then
// the map's default area's row when it has one (AreaTexts::defaultAreaRow); five columns
// (figure text, link, target, coordinates, mouse-over datum). The editor's ListView1
// shows it. Its rows are a view of the map document's areas, set anew from
// them on every change (rows that stay as they were are not touched).
class AreaListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit AreaListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QList<AreaRow> &rows() const { return areaRows; }
    // Row by 1-based position.
    const AreaRow &row(int position) const { return areaRows.at(position - 1); }

    // The rows become rows: rows that differ change in place, rows beyond the old count
    // are appended, rows beyond the new count removed.
    void setRows(const QList<AreaRow> &rows);
    void clear();

    // The caption of the fifth column header.
    QString messageHeader() const { return header5; }
    void setMessageHeader(const QString &header);

    // The three shape pictures of ImageList1, in icon order 1, 2, 3.
    void setIcons(const QList<QIcon> &shapeIcons);

private:
    QList<AreaRow> areaRows;
    QString header5;
    QList<QIcon> icons;
};
