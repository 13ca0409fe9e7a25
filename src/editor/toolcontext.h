#pragma once

#include "model/areaselection.h"
#include "model/editorview.h"
#include "model/maparea.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <optional>

class AreaEditing;
class ImgMap;
struct TraceReport;

// What a tool sees of the editor: the map's tables and its area editing history, the
// picture's bound, the read-outs, the pointer, what is drawn over the picture and the
// dialogs a figure leads to. The figure tables' own steps (EditorView) come with it.
// PictureTools implements it for the editor window; tests may too.
class ToolContext : public EditorView
{
public:
    ToolContext(ImgMap &map, AreaEditing &editing)
        : tables(map)
        , areas(editing)
    { }

    // The figure tables a drawing tool fills, and the areas' history the cursor edits.
    ImgMap &map() const { return tables; }
    AreaEditing &editing() const { return areas; }

    // The picture's size in pixels (0 by 0 while there is none).
    virtual QSize pictureBound() const = 0;
    // The picture itself as it was loaded, in picture pixels at every zoom (a null image
    // while there is none). The tools read it and never change it.
    virtual QImage picture() const { return QImage(); }

    // DrawFigure in a drawing mode (Toolkit::vbInvert for the rubber band, drawn again to
    // erase it; Toolkit::vbCopyPen for a finished figure), with its read-outs.
    virtual void drawOutline(int mode, qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2)
            = 0;
    // The selected areas shown in the shapes given (during a drag the shapes they are being
    // given; none: nothing is selected), a single one with its handles, activeHandle its
    // selected vertex (or -1); band is the selection rectangle being dragged, if any. The
    // Starting and Ending Position read-outs show where the selected areas lie.
    virtual void showSelection(const QList<MapArea> &shapes, int activeHandle,
                               const std::optional<QRect> &band = std::nullopt)
            = 0;
    // The picture is drawn with every area but these (none: with all of them again).
    virtual void leaveOutAreas(const AreaSelection &areas) = 0;
    // How far from a handle or an edge a press still takes it, in picture pixels.
    virtual double handleTolerance() const = 0;
    // Where a point being placed (a corner, a centre, a radius's end, a vertex, a moved
    // area's reference point) lands once snapping has had its say: on the grid, or on a
    // vertex or edge of an area other than ignoredArea, or on the picture's edge, when
    // those are switched on and Alt is not held. Without snapping the point itself.
    virtual QPointF snapped(QPointF at, int ignoredArea = -1) const
    {
        Q_UNUSED(ignoredArea);
        return at;
    }

    // lblCursor1 / lblCursor2: the pointer's true position.
    virtual void showCursorPosition(double x, double y) = 0;
    // lblFigures = FigureCount.
    virtual void showFigureCount() = 0;
    // The area list selects the areas' rows, the first one current (none: no row).
    virtual void selectRows(const AreaSelection &areas) = 0;
    // The keyboard modifiers held with the pointer event being handled (Shift adds to the
    // selection).
    virtual Qt::KeyboardModifiers pointerModifiers() const { return Qt::NoModifier; }

    // The outline Trace Area proposes, shown over the picture as the selection is, and
    // what its bar says of it (the vertex count, a note); an empty outline shows none.
    virtual void showTrace(const TraceReport &report) { Q_UNUSED(report); }

    // The pointer over the picture: the arrow, the drawing cross (also over a handle),
    // or the four arrows over an area a press would move.
    enum class Pointer { Arrow, Cross, Move };
    virtual void setPointer(Pointer pointer) = 0;

    // Tells the user the tables are full (an OK box with an exclamation icon, titled
    // with the application's title).
    virtual void showTableFull(const QString &message) = 0;
    // A figure has been stored: the Link Properties dialog opens for it.
    virtual void openNewLink(qint16 figType) = 0;
    // A double click on an area: the Area Properties dialog opens for it.
    virtual void openAreaProperties(int area) { Q_UNUSED(area); }
    // A figure being drawn by a drawing tool is given up (before a key edits the areas).
    virtual bool abandonFigure() = 0;

private:
    ImgMap &tables;
    AreaEditing &areas;
};
