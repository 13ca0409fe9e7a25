#pragma once

#include "model/jsmode.h"
#include "model/maparea.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class QMimeData;

// What the image map editor puts on the clipboard for copied areas, and what it pastes as
// areas: a pure function each way, with no clipboard and no window.
//
// Copied areas go on as Kelvra's own type (AreaJson: every property, pasted exactly) and as
// their <area> markup, the modern block's tags with the mode's attributes (as text/html
// and as text/plain), so they paste into a text editor or a page as they are.
//
// Pasting takes Kelvra's own type first. Failing that, the <area> tags of the text (the
// plain text, else the HTML), wherever they stand, read as the map reader reads a map's
// areas (MapBuilder): the notes name what was left out. A clipboard whose text is longer
// than MaxText characters is not read.
namespace AreaClipboard {

inline constexpr char MimeType[] = "application/x-kelvra-areas";
inline constexpr qsizetype MaxText = 32 * 1024 * 1024;

// The clipboard's data for the areas; the caller takes it.
QMimeData *mimeData(const QList<MapArea> &areas, JSMode mode);

struct Reading
{
    QList<MapArea> areas;
    QStringList notes; // what was left out, one sentence each
    QString problem; // why nothing can be pasted; empty when there are areas
};

Reading read(const QMimeData &data);
// The areas of the <area> tags in markup (a default area is none of them).
Reading readMarkup(QStringView markup);

// Why a clipboard without areas pastes nothing.
QString noAreasProblem();

} // namespace AreaClipboard
