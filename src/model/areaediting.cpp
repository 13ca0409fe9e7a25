/*
 * Turns edits of an image map into named steps of its document and brings the picture and the area
 * list up to date afterwards. An editing method copies the state, changes the copy and hands it to
 * push, which commits it with the selections before and after. The document's areasChanged signal
 * leads to showChange, which repaints, refills the list rows and emits mapChanged. The static
 * functions answer geometry questions from an area alone and do not touch the document.
 * nudgeRunOpen is shared by the steps: it tells the document whether a run of nudges is still
 * going on, and other edits close it.
 */
#include "model/areaediting.h"

#include "model/areaarrangement.h"
#include "model/arealistmodel.h"
#include "model/areatexts.h"
#include "model/imgmap.h"

#include <QPolygon>
#include <QRegularExpression>
#include <QStringList>
#include <QUndoCommand>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace {

// The stored corners may come in any order, since reshaped can drag one side past the other, so
// code that needs left, top, right and bottom reads them through here. A missing point counts as
// (0, 0).
QRect normalisedRect(const MapArea &area)
{
    const QPoint a = area.points.value(0), b = area.points.value(1);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QPoint limited(QPoint at, QSize bound)
{
    // Both ends belong to the picture. The inner max keeps the upper limit from falling below 0,
    // as it would for a default QSize of -1 by -1, because std::clamp needs ordered limits.
    return QPoint(std::clamp(at.x(), 0, std::max(bound.width(), 0)),
                  std::clamp(at.y(), 0, std::max(bound.height(), 0)));
}

// Distance from a point to the segment from a to b.
double segmentDistance(QPointF at, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    // length is the squared length, which makes t the share of the way from a to b. For the point
    // (5, 3) and the segment from (0, 0) to (10, 0), t is 50 / 100 = 0.5, the nearest point (5, 0)
    // and the distance 3. Two equal ends would divide by zero, so t stays 0 and the distance is
    // that to a.
    double t = length > 0 ? QPointF::dotProduct(at - a, ab) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    return std::hypot(at.x() - nearest.x(), at.y() - nearest.y());
}

// The area list's rows: the areas in list order, then the default area.
QList<AreaRow> rowsOf(const QList<MapArea> &areas, const std::optional<MapArea> &defaultArea)
{
    QList<AreaRow> rows;
    rows.reserve(areas.size() + 1);
    // Rows are numbered from 1, areas from 0. showChange numbers the single rows it replaces in
    // the same way.
    for (qsizetype i = 0; i < areas.size(); ++i)
        rows.append(AreaTexts::areaRow(int(i) + 1, areas.at(i)));
    if (defaultArea)
        rows.append(AreaTexts::defaultAreaRow(*defaultArea));
    return rows;
}

// Whether another area has the same shape and points: the picture shows one outline for
// both.
bool sharesOutline(const QList<MapArea> &areas, qsizetype index)
{
    const MapArea &area = areas.at(index);
    for (qsizetype i = 0; i < areas.size(); ++i) {
        if (i != index && areas.at(i).shape == area.shape && areas.at(i).points == area.points
            && areas.at(i).radius == area.radius)
            return true;
    }
    return false;
}

// The sum is compared with ImgMap::TableSize before an edit that could overfill the figure tables.
int tableCost(const QList<MapArea> &areas)
{
    int cost = 0;
    for (const MapArea &area : areas)
        cost += ImgMap::figureCost(area);
    return cost;
}

} // namespace

// The map, its document and the list are kept by reference, so they must outlive this object.
AreaEditing::AreaEditing(ImgMap &map, AreaListModel &list, QObject *parent)
    : QObject(parent)
    , map(map)
    , document(map.document())
    , list(list)
{
    // The refresh hangs on the document's signal and not on the editing methods, so they need not
    // repaint anything themselves.
    connect(&document, &MapDocument::areasChanged, this, &AreaEditing::showChange);
}

AreaEditing::~AreaEditing() = default;

MapState AreaEditing::state() const
{
    return document.state();
}

const QList<MapArea> &AreaEditing::areas() const
{
    return map.areas();
}

const std::optional<MapArea> &AreaEditing::defaultArea() const
{
    return document.map().defaultArea;
}

// Looks at the points alone: a circle whose centre and drag point lie on the picture passes even
// if its rim reaches beyond. Coordinates equal to the width or height still count as on it.
bool AreaEditing::onPicture(const MapArea &area) const
{
    for (const QPoint &p : area.points) {
        if (p.x() < 0 || p.y() < 0 || p.x() > picture.width() || p.y() > picture.height())
            return false;
    }
    return true;
}

bool AreaEditing::validIndex(int index) const
{
    return index >= 0 && index < map.areas().size();
}

bool AreaEditing::validSelection(const AreaSelection &areas) const
{
    for (qsizetype i = 0; i < areas.size(); ++i) {
        // indexOf finds the first place of a value, so a repeat shows up as a different place: in
        // {3, 1, 3} the last 3 is found at 0, not 2. An empty selection passes, which is why the
        // callers test for it separately.
        if (!validIndex(areas.at(i)) || areas.indexOf(areas.at(i)) != i)
            return false;
    }
    return true;
}

// ---- Looking at areas ----

bool AreaEditing::contains(const MapArea &area, QPoint at)
{
    switch (area.shape) {
    case Shape::Rectangle:
        return area.points.size() >= 2 && normalisedRect(area).contains(at);
    case Shape::Circle: {
        if (area.points.isEmpty())
            return false;
        // Squares are taken in 64 bits: coordinates of 16 bits can lie 65535 apart, and that
        // squared is beyond an int. Points on the rim count as inside.
        const qint64 dx = at.x() - area.points.at(0).x(), dy = at.y() - area.points.at(0).y();
        return dx * dx + dy * dy <= qint64(area.radius) * area.radius;
    }
    case Shape::Polygon: {
        if (area.points.size() < 3)
            return false;
        // The pointer asks on every move: most polygons are ruled out by their box.
        int left = area.points.at(0).x(), right = left;
        int top = area.points.at(0).y(), bottom = top;
        for (const QPoint &p : area.points) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        if (at.x() < left || at.x() > right || at.y() < top || at.y() > bottom)
            return false;
        // The winding rule counts parts that a self-crossing outline goes round more than once in
        // the same direction as inside. The edge test adds points on the outline or within half a
        // pixel of it, which the fill test alone may leave out.
        return QPolygon(area.points).containsPoint(at, Qt::WindingFill)
                || edgeNear(area, at, 0.5) >= 0;
    }
    default:
        return false;
    }
}

// Where areas overlap, the one earlier in the list wins, so changing the order with moveAreas
// changes what is found here. Gives -1 where no area lies.
int AreaEditing::areaAt(QPoint at) const
{
    for (qsizetype i = 0; i < map.areas().size(); ++i) {
        if (contains(map.areas().at(i), at))
            return int(i);
    }
    return -1;
}

// A circle's box comes from its radius, not from its drag point. A polygon without points gives a
// null box.
QRect AreaEditing::bounds(const MapArea &area)
{
    switch (area.shape) {
    case Shape::Rectangle:
        return normalisedRect(area);
    case Shape::Circle: {
        const QPoint c = area.points.value(0);
        return QRect(QPoint(c.x() - area.radius, c.y() - area.radius),
                     QPoint(c.x() + area.radius, c.y() + area.radius));
    }
    default:
        return area.points.isEmpty() ? QRect() : QPolygon(area.points).boundingRect();
    }
}

// The order is a contract with reshaped, which takes the index as its handle. A rectangle counts
// clockwise from the top-left corner, so even numbers are corners and odd ones side middles; a
// circle goes right, bottom, left, top; a polygon's handles are its vertices.
QList<QPoint> AreaEditing::handles(const MapArea &area)
{
    switch (area.shape) {
    case Shape::Rectangle: {
        const QRect r = normalisedRect(area);
        const int midX = (r.left() + r.right()) / 2, midY = (r.top() + r.bottom()) / 2;
        return {r.topLeft(),     QPoint(midX, r.top()),    r.topRight(),   QPoint(r.right(), midY),
                r.bottomRight(), QPoint(midX, r.bottom()), r.bottomLeft(), QPoint(r.left(), midY)};
    }
    case Shape::Circle: {
        const QPoint c = area.points.value(0);
        const int r = area.radius;
        return {c + QPoint(r, 0), c + QPoint(0, r), c - QPoint(r, 0), c - QPoint(0, r)};
    }
    default:
        return area.points;
    }
}

int AreaEditing::handleNear(const MapArea &area, QPointF at, double tolerance)
{
    const QList<QPoint> points = handles(area);
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const double dx = std::abs(at.x() - points.at(i).x());
        const double dy = std::abs(at.y() - points.at(i).y());
        // The larger of the two distances makes the catching zone a square: with a tolerance of 3,
        // a point 3 across and 3 down still hits. Of several handles in reach the nearest wins,
        // and the first one if they are equally near.
        const double distance = std::max(dx, dy);
        if (distance <= tolerance && distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

// Edge i runs from vertex i to the next one, and the last edge closes the outline back to vertex
// 0. insertVertex counts edges the same way. Gives -1 for other shapes and where no edge is within
// the tolerance.
int AreaEditing::edgeNear(const MapArea &area, QPointF at, double tolerance)
{
    if (area.shape != Shape::Polygon || area.points.size() < 2)
        return -1;
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    const qsizetype n = area.points.size();
    for (qsizetype i = 0; i < n; ++i) {
        const double distance = segmentDistance(at, area.points.at(i), area.points.at((i + 1) % n));
        if (distance <= tolerance && distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

// ---- Shapes changed ----

MapArea AreaEditing::moved(const MapArea &area, QPoint delta, QSize bound)
{
    const QRect box = bounds(area);
    const auto limit = [](int wanted, int low, int high, int most) {
        // The range always contains 0, so an area already beyond an edge may stay or come back but
        // not go further out. With low -5, high 20 and most 100 the allowed steps are 0 to 80: a
        // wanted -10 becomes 0, while 10 stays 10.
        return std::clamp(wanted, std::min(0, -low), std::max(0, most - high));
    };
    const QPoint step(limit(delta.x(), box.left(), box.right(), bound.width()),
                      limit(delta.y(), box.top(), box.bottom(), bound.height()));
    MapArea result = area;
    // A circle's drag point moves along with its centre, so the radius remains true.
    for (QPoint &p : result.points)
        p += step;
    return result;
}

MapArea AreaEditing::reshaped(const MapArea &area, int handle, QPoint to, QSize bound)
{
    MapArea result = area;
    // Only the dragged point is held on the picture; a circle's rim may still reach beyond it.
    to = limited(to, bound);
    switch (area.shape) {
    case Shape::Rectangle: {
        const QRect r = normalisedRect(area);
        int left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
        // The handle numbers are those of handles: 0, 6 and 7 lie on the left side, 2, 3 and 4 on
        // the right. A corner appears in one horizontal and one vertical group, so it moves two
        // sides, while a side's middle moves one.
        if (handle == 0 || handle == 6 || handle == 7)
            left = to.x();
        if (handle == 2 || handle == 3 || handle == 4)
            right = to.x();
        if (handle == 0 || handle == 1 || handle == 2)
            top = to.y();
        if (handle == 4 || handle == 5 || handle == 6)
            bottom = to.y();
        // A rectangle keeps a width and a height.
        if (left == right)
            right = handle == 0 || handle == 6 || handle == 7 ? left + 1 : left - 1;
        if (top == bottom)
            bottom = handle == 0 || handle == 1 || handle == 2 ? top + 1 : top - 1;
        result.points = {QPoint(left, top), QPoint(right, bottom)};
        break;
    }
    case Shape::Circle: {
        if (handle < 0 || handle > 3 || area.points.isEmpty())
            break;
        const QPoint c = area.points.at(0);
        const double distance = std::hypot(double(to.x() - c.x()), double(to.y() - c.y()));
        // The clamp comes before the narrowing to qint16, which could otherwise wrap. Dragging
        // from centre (50, 50) to (53, 54) gives the distance 5, whichever of the four handles is
        // used.
        const int radius = std::clamp(int(std::nearbyint(distance)), 1,
                                      int(std::numeric_limits<qint16>::max()));
        result.radius = qint16(radius);
        // The drag point is always put straight to the right of the centre, here at (55, 50), so a
        // circle's stored points follow from its centre and radius.
        result.points = {c, c + QPoint(radius, 0)};
        break;
    }
    default:
        if (handle >= 0 && handle < result.points.size())
            result.points[handle] = to;
        break;
    }
    return result;
}

namespace {

QString countProblem(Shape shape)
{
    switch (shape) {
    case Shape::Rectangle:
        return QStringLiteral("A rectangle takes 4 numbers: left, top, right and bottom.");
    case Shape::Circle:
        return QStringLiteral("A circle takes 3 numbers: the centre's x and y, and the radius.");
    case Shape::Polygon:
        break;
    }
    return QStringLiteral("A polygon takes an x and a y for each of at least 3 vertices.");
}

} // namespace

// Reads typed numbers into a copy of the area, so its link, message and other data stay, and
// leaves the judgement of the outline to checkOutline. Nothing is committed. The result holds
// either the area or a message; an index out of range gives neither.
AreaEditing::CoordinatesCheck AreaEditing::checkCoordinates(int index, const QString &text) const
{
    if (!validIndex(index))
        return {std::nullopt, QString()};
    const MapArea &area = map.areas().at(index);
    QList<int> numbers;
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    // Skipping empty parts lets commas and blanks mix freely, so "10, 20 30,40" gives four
    // numbers. A number too large for an int fails in toInt and gets the same message as a word.
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok)
            return {std::nullopt,
                    QStringLiteral("The coordinates must be whole numbers separated by commas.")};
        numbers.append(value);
    }

    MapArea result = area;
    switch (area.shape) {
    case Shape::Rectangle:
        if (numbers.size() != 4)
            return {std::nullopt, countProblem(area.shape)};
        result.points = {QPoint(numbers[0], numbers[1]), QPoint(numbers[2], numbers[3])};
        break;
    case Shape::Circle: {
        if (numbers.size() != 3)
            return {std::nullopt, countProblem(area.shape)};
        // A radius a coordinate cannot hold is refused by the outline's check, as 0 is.
        const int radius = numbers[2] >= 1 && numbers[2] <= std::numeric_limits<qint16>::max()
                ? numbers[2]
                : 0;
        // With 0 put in for a radius out of range, the cast cannot turn it into a valid one: 65537
        // would otherwise narrow to 1 and be accepted.
        result.radius = qint16(radius);
        result.points = {QPoint(numbers[0], numbers[1]), QPoint(numbers[0] + radius, numbers[1])};
        break;
    }
    default:
        // Three vertices need six numbers, and an odd count would leave an x without its y.
        if (numbers.size() < 6 || numbers.size() % 2 != 0)
            return {std::nullopt, countProblem(area.shape)};
        result.points.clear();
        for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
            result.points.append(QPoint(numbers[i], numbers[i + 1]));
        break;
    }
    return checkOutline(index, result);
}

// Checks the count of points first, because the later steps index them directly, then the place on
// the picture, then what the shape itself needs. The index names the area to be replaced, whose
// own share of the figure tables is free for the new outline. setAreaProperties uses the same
// check.
AreaEditing::CoordinatesCheck AreaEditing::checkOutline(int index, const MapArea &area) const
{
    if (!validIndex(index))
        return {std::nullopt, QString()};
    const qsizetype points = area.points.size();
    // Rectangles and circles are both stored as two points: opposite corners, or centre and drag
    // point.
    if (area.shape == Shape::Polygon ? points < 3 : points != 2)
        return {std::nullopt, countProblem(area.shape)};

    const QSize bound = picture;
    const auto onPicture = [bound](QPoint p) {
        return p.x() >= 0 && p.y() >= 0 && p.x() <= bound.width() && p.y() <= bound.height();
    };
    // A circle's drag point says nothing of its outline: its centre must lie on the picture.
    const QList<QPoint> placed = area.shape == Shape::Circle ? area.points.mid(0, 1) : area.points;
    if (!std::all_of(placed.begin(), placed.end(), onPicture))
        return {std::nullopt,
                QStringLiteral("The coordinates must lie on the picture: x from 0 to %1, y from "
                               "0 to %2.")
                        .arg(bound.width())
                        .arg(bound.height())};

    switch (area.shape) {
    case Shape::Rectangle:
        if (area.points[0].x() == area.points[1].x() || area.points[0].y() == area.points[1].y())
            return {std::nullopt, QStringLiteral("A rectangle needs a width and a height.")};
        break;
    case Shape::Circle:
        if (area.radius < 1)
            return {std::nullopt,
                    QStringLiteral("A circle needs a radius from 1 to %1.")
                            .arg(std::numeric_limits<qint16>::max())};
        break;
    case Shape::Polygon: {
        // The old outline's cost is taken out before the new one's is added. Filling the tables
        // exactly is still allowed.
        const int cost = tableCost(map.areas()) - ImgMap::figureCost(map.areas().at(index))
                + ImgMap::figureCost(area);
        if (cost > ImgMap::TableSize)
            return {std::nullopt,
                    QStringLiteral("The polygon has more vertices than the figure tables have "
                                   "room for.")};
        break;
    }
    }
    return {area, QString()};
}

// ---- Steps ----

QString AreaEditing::drawStepName(Shape shape)
{
    switch (shape) {
    case Shape::Rectangle:
        return QStringLiteral("Draw Rectangle");
    case Shape::Circle:
        return QStringLiteral("Draw Circle");
    default:
        return QStringLiteral("Draw Polygon");
    }
}

// Shorthand for steps on at most one area; callers pass -1 where no area is to be selected.
bool AreaEditing::push(const QString &name, const MapState &after, int selectBefore,
                       int selectAfter, int mergeId)
{
    return push(name, after, MapDocument::only(selectBefore), MapDocument::only(selectAfter),
                mergeId);
}

bool AreaEditing::push(const QString &name, const MapState &after,
                       const AreaSelection &selectBefore, const AreaSelection &selectAfter,
                       int mergeId)
{
    // nudgeRunOpen goes along with each step. The other editing methods clear it before they push,
    // so only a nudge that follows a nudge hands it over as true.
    return document.commit(name, after, selectBefore, selectAfter, mergeId, nudgeRunOpen);
}

void AreaEditing::recordNewArea(const MapArea &area)
{
    nudgeRunOpen = false;
    MapState after = state();
    after.areas.append(area);
    // A drawing tool is in use: the new area is not selected for editing.
    push(drawStepName(area.shape), after, -1, -1);
}

bool AreaEditing::deleteLastFigure()
{
    nudgeRunOpen = false;
    if (map.areas().isEmpty())
        return false;
    MapState after = state();
    after.areas.removeLast();
    // After the removal the size equals the index the removed area had: with five areas it was 4,
    // and four remain. That index is given as the selection before the step.
    return push(QStringLiteral("Delete Last Figure"), after, int(after.areas.size()), -1);
}

bool AreaEditing::deleteAreas(const AreaSelection &areas, const QString &step)
{
    nudgeRunOpen = false;
    if (areas.isEmpty() || !validSelection(areas))
        return false;
    AreaSelection going = areas;
    // Removing from the highest index down keeps the remaining indexes valid. For {1, 3}, taking
    // out 1 first would shift area 3 to row 2.
    std::sort(going.begin(), going.end(), std::greater<int>());
    MapState after = state();
    for (const int index : going)
        after.areas.removeAt(index);
    return push(step.isEmpty() ? QStringLiteral("Delete Area") : step, after, areas, {});
}

// Moves each selected area one row up (by -1) or down (by 1). Areas that already stand against the
// end, or behind selected ones that do, stay where they are, and the rest still move.
bool AreaEditing::moveAreas(const AreaSelection &areas, int by)
{
    nudgeRunOpen = false;
    if (areas.isEmpty() || !validSelection(areas) || (by != -1 && by != 1))
        return false;
    MapState after = state();
    // place[k]: the area now at row k came from; the first selected to go goes first.
    QList<int> place(after.areas.size());
    std::iota(place.begin(), place.end(), 0);
    QList<bool> chosen(after.areas.size(), false);
    for (const int index : areas)
        chosen[index] = true;
    const int count = int(after.areas.size());
    // The walk starts at the end the areas move towards. A selected area must make room before its
    // selected neighbour follows; the other way round the neighbour would be blocked and a block
    // would break apart. With rows A B C D, selection {0, 2} and by -1, A stays at the top and C
    // swaps with B.
    for (int k = by < 0 ? 1 : count - 2; k >= 0 && k < count; k -= by) {
        const int to = k + by;
        if (chosen[k] && !chosen[to]) {
            after.areas.swapItemsAt(k, to);
            place.swapItemsAt(k, to);
            std::swap(chosen[k], chosen[to]);
        }
    }
    AreaSelection moved;
    // Looks up where each selected area ended, in the order of the given selection. In the example
    // place is {0, 2, 1, 3}, so {0, 2} becomes {0, 1}.
    for (const int index : areas)
        moved.append(int(place.indexOf(index)));
    return push(by < 0 ? QStringLiteral("Move Area Up") : QStringLiteral("Move Area Down"), after,
                areas, moved);
}

// shapes.at(i) replaces the area at index areas.at(i), so both lists must have the same length and
// order. The areas are taken whole, with their links and other data, and outlines are not checked
// here.
bool AreaEditing::changeAreas(const AreaSelection &areas, const QList<MapArea> &shapes,
                              const QString &step)
{
    nudgeRunOpen = false;
    if (areas.isEmpty() || areas.size() != shapes.size() || !validSelection(areas))
        return false;
    MapState after = state();
    for (qsizetype i = 0; i < areas.size(); ++i)
        after.areas[areas.at(i)] = shapes.at(i);
    return push(step, after, areas, areas);
}

// Unlike the other edits, this one does not close the run first: the open flag and the merge id 1
// go to the document together, so that it can join nudges that follow each other into one step.
bool AreaEditing::nudgeAreas(const AreaSelection &areas, QPoint delta)
{
    if (areas.isEmpty() || !validSelection(areas))
        return false;
    QList<MapArea> group;
    for (const int index : areas)
        group.append(map.areas().at(index));
    // The group is moved as one, so the area nearest to an edge stops them all. The result keeps
    // the order of the selection, which the loop below relies on.
    group = AreaArrangement::moved(group, delta, picture);
    MapState after = state();
    for (qsizetype i = 0; i < areas.size(); ++i)
        after.areas[areas.at(i)] = group.at(i);
    const bool changed = push(QStringLiteral("Move Area"), after, areas, areas, 1);
    // Set only after push, because showChange clears the flag whenever the document reports a
    // change, the one made by this step included.
    nudgeRunOpen = true;
    return changed;
}

bool AreaEditing::addAreas(const QList<MapArea> &areas, const QString &step,
                           const AreaSelection &selectBefore)
{
    nudgeRunOpen = false;
    if (areas.isEmpty())
        return false;
    // Tested for the whole group before anything changes, so either all areas are added or none.
    if (tableCost(map.areas()) + tableCost(areas) > ImgMap::TableSize) {
        emit tablesFull();
        return false;
    }
    MapState after = state();
    AreaSelection added;
    for (const MapArea &area : areas) {
        // The size before appending is the index the new area gets: adding two areas to three
        // selects {3, 4}.
        added.append(int(after.areas.size()));
        after.areas.append(area);
    }
    return push(step, after, selectBefore, added);
}

bool AreaEditing::insertVertex(int index, int edge, QPoint at)
{
    nudgeRunOpen = false;
    if (!validIndex(index) || map.areas().at(index).shape != Shape::Polygon)
        return false;
    const MapArea &area = map.areas().at(index);
    if (edge < 0 || edge >= area.points.size())
        return false;
    // One more vertex takes one more place in the tables, so a single place must still be free.
    if (tableCost(map.areas()) + 1 > ImgMap::TableSize) {
        emit tablesFull();
        return false;
    }
    MapState after = state();
    // The vertex goes between the two ends of its edge. For the closing edge of a polygon with n
    // vertices, edge + 1 is n, so it is appended after the last one.
    after.areas[index].points.insert(edge + 1, limited(at, picture));
    return push(QStringLiteral("Add Vertex"), after, index, index);
}

bool AreaEditing::removeVertex(int index, int vertex)
{
    nudgeRunOpen = false;
    if (!validIndex(index) || map.areas().at(index).shape != Shape::Polygon)
        return false;
    const MapArea &area = map.areas().at(index);
    // A polygon keeps at least three vertices, the same least count that checkOutline asks for.
    if (area.points.size() <= 3 || vertex < 0 || vertex >= area.points.size())
        return false;
    MapState after = state();
    after.areas[index].points.removeAt(vertex);
    return push(QStringLiteral("Delete Vertex"), after, index, index);
}

// Changes the link, the message, optionally the outline, and the default content, which belongs to
// the map as a whole, all in one step. The area's target and noHref stay as they are.
bool AreaEditing::replaceData(int index, const QString &link, const QString &message,
                              const QString &defaultContent, const std::optional<MapArea> &shape)
{
    nudgeRunOpen = false;
    if (!validIndex(index))
        return false;
    MapState after = state();
    MapArea &area = after.areas[index];
    if (shape) {
        // Only the points and the radius are taken over, not the kind of shape, so the outline
        // given must be of the area's own kind.
        area.points = shape->points;
        area.radius = shape->radius;
    }
    area.link = link;
    area.message = message;
    after.defaultContent = defaultContent;
    return push(QStringLiteral("Replace Area Data"), after, index, index);
}

// The kind of shape cannot change here. A refused outline gives false without a message; the text
// for the user comes from checkOutline.
bool AreaEditing::setAreaProperties(int index, const MapArea &area)
{
    nudgeRunOpen = false;
    if (!validIndex(index) || area.shape != map.areas().at(index).shape)
        return false;
    const MapArea &now = map.areas().at(index);
    // An outline kept as it was stays, even one a page gave beyond the picture.
    if ((area.points != now.points || area.radius != now.radius) && !checkOutline(index, area).area)
        return false;
    MapState after = state();
    after.areas[index] = area;
    return push(QStringLiteral("Area Properties"), after, index, index);
}

bool AreaEditing::setSharedProperties(const AreaSelection &areas,
                                      const std::optional<QString> &target,
                                      std::optional<bool> noHref)
{
    nudgeRunOpen = false;
    if (areas.isEmpty() || !validSelection(areas))
        return false;
    MapState after = state();
    for (const int index : areas) {
        MapArea &area = after.areas[index];
        // A property that is not given leaves each area its own value, so areas that differ in it
        // keep their differences.
        if (target)
            area.target = *target;
        if (noHref)
            area.noHref = *noHref;
    }
    return push(QStringLiteral("Area Properties"), after, areas, areas);
}

// Passing no area removes the default area. It does not stand among the areas, so the step selects
// nothing.
bool AreaEditing::setDefaultArea(const std::optional<MapArea> &area)
{
    nudgeRunOpen = false;
    MapState after = state();
    after.defaultArea = area;
    return push(QStringLiteral("Default Area"), after, -1, -1);
}

void AreaEditing::startFreshHistory()
{
    nudgeRunOpen = false;
    document.startFreshHistory();
}

void AreaEditing::apply(const MapState &next, int select)
{
    document.restore(next, select);
}

// Chooses between a small repaint and a full one, brings the list in line and reports the
// selection last, so that receivers of mapChanged find picture and list already up to date. before
// holds the areas as they were; the document holds the new ones.
void AreaEditing::showChange(const QList<MapArea> &before, int select,
                             const AreaSelection &selection)
{
    nudgeRunOpen = false;
    // The figure tables are written anew already. A step that only reshapes a few areas
    // lying on the picture repaints just those.
    const QList<MapArea> &now = document.areas();
    QList<MapArea> gone, come;
    QList<qsizetype> reshaped;
    // Comparing area by area only makes sense while the count is the same, and a small repaint
    // needs an editor view to paint in.
    bool onlyShapes = before.size() == now.size() && map.editorView();
    for (qsizetype i = 0; onlyShapes && i < now.size(); ++i) {
        const MapArea &was = before.at(i), &is = now.at(i);
        if (was == is)
            continue;
        // The new area with the old outline put back must equal the old area; if it does not,
        // something besides the outline changed, such as the link, and the full way is taken. It
        // is also taken for a fifth changed area, for points beyond the picture, and where another
        // area has the same outline, since the picture shows a single outline for both.
        MapArea sameOutline = is;
        sameOutline.points = was.points;
        sameOutline.radius = was.radius;
        if (sameOutline != was || gone.size() == 4 || !onPicture(was) || !onPicture(is)
            || sharesOutline(before, i) || sharesOutline(now, i)) {
            onlyShapes = false;
            break;
        }
        gone.append(was);
        come.append(is);
        reshaped.append(i);
    }
    if (onlyShapes) {
        // With no outline gone, only the default content or the default area changed: the
        // picture shows neither.
        if (!gone.isEmpty())
            map.editorView()->replaceAreaOutlines(gone, come);
    } else if (EditorView *view = map.editorView()) {
        // The old figures are cleared before the new ones are drawn. Without an editor view
        // nothing is painted, but the list below is still refreshed.
        view->clearPicture();
        view->redrawFigures();
    }
    const std::optional<MapArea> &defaultArea = document.map().defaultArea;
    // The row count tells whether the default area was added or removed. With three areas and a
    // default area just set, four rows are expected but the list still has three, so it is built
    // anew. The count also ensures that the last row is the default area's before it is replaced.
    if (onlyShapes && list.rowCount() == map.areas().size() + (defaultArea ? 1 : 0)) {
        // Only the reshaped areas' rows change, and the default area's.
        QList<AreaRow> rows = list.rows();
        for (const qsizetype i : reshaped)
            rows[i] = AreaTexts::areaRow(int(i) + 1, map.areas().at(i));
        if (defaultArea)
            rows.last() = AreaTexts::defaultAreaRow(*defaultArea);
        list.setRows(rows);
    } else {
        list.setRows(rowsOf(map.areas(), defaultArea));
    }
    AreaSelection shown;
    for (const int index : selection) {
        // The selection may name rows that no longer exist, or one row twice. Both are dropped, so
        // receivers get distinct, valid indexes in the given order, and a select out of range
        // becomes -1.
        if (validIndex(index) && !shown.contains(index))
            shown.append(index);
    }
    emit mapChanged(validIndex(select) ? select : -1, shown);
}
