/*
 * Holds the working data behind the image map windows: figure tables, drawing state and saved URL
 * slots. A figure under way goes into the tables first; linkFinishedFigure then hands it back as
 * an area, and once that area is in the document, areasChanged makes writeTables rebuild Figures
 * and PolyLines from the area list. A polygon has no record of its own: a non-empty Link in
 * PolyLines marks where one ends, so a Link left behind in a reused slot would split the next
 * polygon. Removing and resetting also update the editor view while one is attached.
 */
#include "model/imgmap.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace Toolkit;

ImgMap::ImgMap()
{
    // Connected before any window can connect, so with direct connections Qt rebuilds the tables
    // before later slots of the same signal read them.
    QObject::connect(&Document, &MapDocument::areasChanged, &Document, [this] { writeTables(); });
}

Bool16 ImgMap::modeFlag(JSMode mode) const
{
    // An empty optional equals no mode, which gives False for every mode until one is chosen.
    return Document.chosenMode() == mode ? True : False;
}

void ImgMap::setProgramFolder(const QString &folder)
{
    ProgramFolder = folder;
    AppDrive = folder.left(1);
}

void ImgMap::enterProgramFolder() const
{
    if (!ProgramFolder.isEmpty())
        QDir::setCurrent(ProgramFolder);
}

void ImgMap::clearSavedLinks()
{
    LinkURL.fill(QString());
    // The fill reaches slot 51 too, which has to be free for removeSavedLink to end its walk
    // there.
    LinkNum.fill(LinkNumValue {});
}

void ImgMap::setSavedLink(int slot, const QString &url, const LinkNumValue &num)
{
    if (slot < 1 || slot > LinkSlots)
        return;
    LinkURL[slot] = url;
    LinkNum[slot] = num;
}

bool ImgMap::addSavedLink(const QString &url)
{
    for (int slot = 1; slot <= LinkSlots; ++slot) {
        if (LinkNum[slot].isFree()) {
            LinkURL[slot] = url;
            // The number is the slot at the time of adding. It moves along with the URL in
            // removeSavedLink and may then differ from the index; isFree does not look at it.
            LinkNum[slot] = LinkNumValue::integer(qint16(slot));
            return true;
        }
    }
    return false;
}

// With slots 1 to 4 used, removing 2 copies 3 to 2, 4 to 3 and the free 5 to 4, then stops.
void ImgMap::removeSavedLink(int slot)
{
    // Slot 51 is always free, so the walk ends there at the latest.
    for (int i = std::max(slot, 1); i <= LinkSlots; ++i) {
        LinkURL[i] = LinkURL[i + 1];
        LinkNum[i] = LinkNum[i + 1];
        if (LinkNum[i + 1].isFree())
            break;
    }
}

void ImgMap::detachEditorView(const EditorView *view)
{
    if (EditorWindow == view)
        EditorWindow = nullptr;
}

void ImgMap::startFigure(qint16 kind, QPoint at)
{
    Drawing = DrawingState {kind, 1, at, at};
}

void ImgMap::setFigureEnds(QPoint start, QPoint end)
{
    Drawing.start = start;
    Drawing.end = end;
}

qint16 ImgMap::circleRadius(QSize pictureBound) const
{
    const auto limit = [](int value, int most) {
        // std::clamp needs an upper bound not below the lower one; an invalid QSize has width and
        // height -1, which becomes 0 here.
        return std::clamp(value, 0, std::max(most, 0));
    };
    const int x2 = limit(Drawing.end.x(), pictureBound.width());
    const int y2 = limit(Drawing.end.y(), pictureBound.height());
    // Centre (100, 100) and drag end (130, 250) in a picture 200 high: the end is limited to y
    // 200, so the radius is max(30, 100) = 100.
    const int radius = std::max(std::abs(x2 - Drawing.start.x()), std::abs(y2 - Drawing.start.y()));
    return qint16(std::min(radius, int(std::numeric_limits<qint16>::max())));
}

// Link is not written here: RemoveLastFigure takes an empty Link to mean the figure has no area
// row, so the slot must come here without one.
void ImgMap::storeFigure(qint16 radius)
{
    if (FigureCount >= TableSize)
        return;
    FigureRecord &record = Figures[FigureCount];
    record.FigType = Drawing.figureType;
    record.X1 = qint16(Drawing.start.x());
    record.Y1 = qint16(Drawing.start.y());
    record.X2 = qint16(Drawing.end.x());
    record.Y2 = qint16(Drawing.end.y());
    if (Drawing.figureType == FigureKind::Circle)
        record.Radius = radius;
    ++FigureCount;
}

void ImgMap::storePolygonEdge()
{
    // FigureCount also bounds PolyLines, which never holds more entries. Checking before the first
    // store keeps an edge from landing in only some of the tables.
    if (FigureCount >= TableSize || CurPolygonCount >= TableSize)
        return;
    const auto store = [this](FigureRecord &record) {
        record.FigType = FigureKind::Line;
        record.X1 = qint16(Drawing.start.x());
        record.Y1 = qint16(Drawing.start.y());
        record.X2 = qint16(Drawing.end.x());
        record.Y2 = qint16(Drawing.end.y());
    };
    store(Figures[FigureCount++]);
    store(PolyLines[PolyLineCount++]);
    store(CurPolygon[CurPolygonCount++]);
}

void ImgMap::dropClosingEdge()
{
    if (PolyLineCount > 0)
        --PolyLineCount;
    if (FigureCount > 0)
        --FigureCount;
}

void ImgMap::clearCurPolygon()
{
    for (int i = 0; i < CurPolygonCount; ++i)
        CurPolygon[i].Link.clear();
    CurPolygonCount = 0;
}

// Must run after the figure is stored and, for a polygon, after dropClosingEdge. The document is
// not changed here: the caller has to put the returned area into it.
std::optional<MapArea> ImgMap::linkFinishedFigure(const QString &link, const QString &target,
                                                  const QString &message)
{
    const qint16 type = Drawing.figureType;
    MapArea area;
    area.shape = Shapes::fromFigureKind(type).value_or(Shape::Polygon);
    area.link = link;
    area.target = target;
    area.message = message;
    if ((type == FigureKind::Rectangle || type == FigureKind::Circle) && FigureCount > 0) {
        FigureRecord &figure = Figures[FigureCount - 1];
        figure.Link = link;
        figure.Target = target;
        figure.Message = message;
        area.points = {QPoint(figure.X1, figure.Y1), QPoint(figure.X2, figure.Y2)};
        if (type == FigureKind::Circle)
            area.radius = figure.Radius;
    } else if (type == FigureKind::Line && CurPolygonCount > 0) {
        if (PolyLineCount > 0) {
            // With the closing edge dropped, the newest PolyLines entry is the last kept edge, the
            // one later searches read as the end marker.
            FigureRecord &marker = PolyLines[PolyLineCount - 1];
            marker.Link = link;
            marker.Target = target;
        }
        FigureRecord &last = CurPolygon[CurPolygonCount - 1];
        last.Link = link;
        last.Target = target;
        last.Message = message;
        // The polygon's vertices: its first edge's start, then every edge's end.
        area.points = {QPoint(CurPolygon[0].X1, CurPolygon[0].Y1)};
        // CurPolygon still has the closing edge, so edges A-B and B-C give the vertices A, B, C
        // although the other tables keep only A-B.
        for (int i = 0; i < CurPolygonCount; ++i)
            area.points.append(QPoint(CurPolygon[i].X2, CurPolygon[i].Y2));
        clearCurPolygon();
    } else {
        if (type == FigureKind::Line)
            clearCurPolygon();
        return std::nullopt;
    }
    return area;
}

bool ImgMap::abandonPolygon()
{
    // The three tables hold equally many edges of the polygon only until dropClosingEdge; this
    // count is valid for all of them before that call.
    const qint16 edges = CurPolygonCount;
    if (edges == 0)
        return false;
    // An unfinished polygon's edges are the newest entries of Figures and PolyLines:
    // nothing else is stored while it is under way.
    for (int i = PolyLineCount - edges; i < PolyLineCount; ++i)
        PolyLines[i].Link.clear();
    PolyLineCount -= edges;
    FigureCount -= edges;
    clearCurPolygon();
    return true;
}

bool ImgMap::RemoveLastFigure()
{
    if (FigureCount == 0)
        return false;

    bool hadRow = true;
    if (Figures[FigureCount - 1].FigType != FigureKind::Line) {
        // A rectangle or circle has its row exactly when the dialog's OK gave it a link
        // (a link is required there). One whose dialog was closed by other means has
        // none, and the row of the area before it must stay. Its slot forgets the link,
        // so a later figure drawn there does not seem linked.
        FigureRecord &last = Figures[FigureCount - 1];
        // Read before the Link is cleared on the next line.
        hadRow = !last.Link.isEmpty();
        last.Link.clear();
        --FigureCount;
    } else {
        int marker = -1;
        // The search skips the newest entry, since on a finished polygon that is its own end
        // marker; the one wanted belongs to the polygon before it.
        for (int i = PolyLineCount - 2; i >= 0; --i) {
            if (!PolyLines[i].Link.isEmpty()) {
                marker = i;
                break;
            }
        }
        // With 5 entries and markers at 1 and 4, marker is 1 and 5 - 1 - 1 = 3 edges go. Without
        // an earlier marker it stays -1 and all entries go.
        const int edges = PolyLineCount - 1 - marker;
        for (int i = marker + 1; i < PolyLineCount; ++i)
            PolyLines[i].Link.clear();
        PolyLineCount -= edges;
        FigureCount -= edges;
        // Edges in CurPolygon mean the polygon was never linked, so the document's last area
        // belongs to another figure and must stay.
        if (CurPolygonCount != 0) {
            clearCurPolygon();
            hadRow = false;
        }
    }

    if (hadRow && !Document.areas().isEmpty()) {
        MapState fewer = Document.state();
        fewer.areas.removeLast();
        // Restoring emits areasChanged, so writeTables rebuilds the tables from the remaining
        // areas before the redraw below. No history step is made.
        Document.restore(fewer, -1);
    }
    if (EditorWindow) {
        EditorWindow->clearPicture();
        EditorWindow->redrawFigures();
    }
    return hadRow;
}

void ImgMap::ResetFigureTables()
{
    // discardAreas sends no signal, so writeTables does not run and the tables have to be emptied
    // by hand here.
    for (int i = 0; i < PolyLineCount; ++i)
        PolyLines[i].Link.clear();
    PolyLineCount = 0;
    for (int i = 0; i < FigureCount; ++i)
        Figures[i].Link.clear();
    FigureCount = 0;
    // The polygon under way belongs to the discarded map: its edges must not become
    // the first vertices of the next map's polygon.
    clearCurPolygon();
    Document.discardAreas();
    Drawing.drawState = 0;
    if (EditorWindow) {
        EditorWindow->clearPicture();
        EditorWindow->setFigureCommandsEnabled(false);
    }
}

int ImgMap::figureCost(const MapArea &area)
{
    // A triangle costs 1 slot, a polygon of 6 vertices 4; fewer than 2 points would go negative
    // without the max.
    if (area.shape == Shape::Polygon)
        return std::max(int(area.points.size()) - 2, 0);
    return 1;
}

void ImgMap::writeTables()
{
    const QList<MapArea> &areas = Document.areas();
    // Slots beyond the new counts are not overwritten below, and storePolygonEdge leaves Link
    // alone, so an old marker there would come back.
    for (int i = 0; i < PolyLineCount; ++i)
        PolyLines[i].Link.clear();
    for (int i = 0; i < FigureCount; ++i)
        Figures[i].Link.clear();
    clearCurPolygon();
    FigureCount = 0;
    PolyLineCount = 0;
    Drawing.drawState = 0;

    const auto edge = [](QPoint from, QPoint to) {
        FigureRecord record;
        record.FigType = FigureKind::Line;
        record.X1 = qint16(from.x());
        record.Y1 = qint16(from.y());
        record.X2 = qint16(to.x());
        record.Y2 = qint16(to.y());
        return record;
    };
    for (const MapArea &area : areas) {
        // Stopping, not skipping, keeps the tables a gapless start of the area list.
        if (FigureCount + figureCost(area) > TableSize)
            break;
        if (area.shape == Shape::Polygon) {
            const int edges = figureCost(area);
            // Five vertices give the edges 0-1, 1-2 and 2-3, the same ones that drawing by hand
            // leaves after dropClosingEdge.
            for (int i = 0; i < edges; ++i) {
                FigureRecord record = edge(area.points.at(i), area.points.at(i + 1));
                // Stored before the Link is set, so only the PolyLines copy carries the end
                // marker.
                Figures[FigureCount++] = record;
                if (i == edges - 1) {
                    // The last kept edge marks the polygon's end.
                    record.Link = area.link;
                    record.Target = area.target;
                }
                PolyLines[PolyLineCount++] = record;
            }
        } else if (area.points.size() >= 2) {
            FigureRecord &record = Figures[FigureCount++];
            // Clears what an earlier figure left in the slot.
            record = FigureRecord {};
            record.FigType = Shapes::figureKind(area.shape);
            record.X1 = qint16(area.points.at(0).x());
            record.Y1 = qint16(area.points.at(0).y());
            record.X2 = qint16(area.points.at(1).x());
            record.Y2 = qint16(area.points.at(1).y());
            record.Radius = area.shape == Shape::Circle ? area.radius : qint16(0);
            record.Link = area.link;
            record.Target = area.target;
            record.Message = area.message;
        }
    }
}

void ImgMap::ClearPositionLabels()
{
    if (EditorWindow)
        EditorWindow->clearPositionLabels();
}
