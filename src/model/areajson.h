#pragma once

#include "model/maparea.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Areas as Kelvra's own clipboard type holds them: a JSON object naming the format, with
// every area and every property it has (shape, points, radius, link, target, message, each
// text of model/areatextproperty.h under its key, no link and the kept attributes as
// written), so that a paste gives exactly the areas that were copied.
//
// Reading takes only what Kelvra could have written: no more than MaxBytes, known shapes
// with a whole outline (a rectangle's two corners, a circle's centre and drag point with a
// radius of at least 1, three or more vertices of a polygon) and coordinates the figure
// tables can hold. Anything else is refused whole.
namespace AreaJson {

inline constexpr qsizetype MaxBytes = 64 * 1024 * 1024;

QByteArray write(const QList<MapArea> &areas);
// The areas, or nothing when the bytes are not areas Kelvra wrote.
std::optional<QList<MapArea>> read(const QByteArray &bytes);

} // namespace AreaJson
