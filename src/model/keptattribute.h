#pragma once

#include <QList>
#include <QString>

// An attribute of an area, a picture or a map that Kelvra does not model (class, id,
// data-*, onclick ...), kept as a page wrote it so that Insert gives it back: its name,
// its value as the page meant it (entities decoded) and the whole attribute as written
// (name, "=", quotes and value), which Insert writes again while the value is unchanged.
struct KeptAttribute
{
    QString name;
    QString value;
    QString written;

    bool operator==(const KeptAttribute &) const = default;
};

using KeptAttributes = QList<KeptAttribute>;
