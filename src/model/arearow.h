#pragma once

#include <QString>

// One row of the area list: the row text (" No: 3 Circle"), the shape icon
// (1 rectangle, 2 circle, 3 polygon) and the four sub-items.
struct AreaRow
{
    QString text;
    int icon = 0;
    QString link;
    QString target;
    QString coords;
    QString message;

    bool operator==(const AreaRow &) const = default;
};
