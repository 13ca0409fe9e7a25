/*
 * Turns clicks on the picture into a proposed polygon and stores it only when accepted. The
 * proposal is a chain: fills holds a filler for each click kept, region joins what they fill at
 * the current tolerance, and outline is the border simplified from region. A changed setting
 * re-enters the chain where it matters: corner joining remakes the fillers, tolerance starts at
 * fillAgain, precision and the vertex limit at traceAgain. traceAgain reports its own failures, so
 * callers report only when it returns true.
 */
#include "editor/tracetool.h"

#include "editor/toolcontext.h"
#include "editor/toolregistry.h"
#include "model/imgmap.h"
#include "platform/toolkit.h"

#include <algorithm>
#include <cmath>

using namespace Toolkit;

namespace {

// The outline with its first vertex once: the edge back to it is implied.
QPolygon open(QPolygon polygon)
{
    // A square given as five points, the last equal to the first, becomes four. A single point is
    // kept.
    if (polygon.size() > 1 && polygon.constFirst() == polygon.constLast())
        polygon.removeLast();
    return polygon;
}

} // namespace

TraceTool::TraceTool(ToolContext &context)
    : PolygonTool(context)
{ }

int TraceTool::menuId() const
{
    return ToolRegistry::TraceId;
}

QString TraceTool::statusText() const
{
    return QStringLiteral("Drawing Mode - Trace Area, click a region of the picture !");
}

// The fuller of the two tables sets the limit: with 9 rows free there, 10 vertices fit.
int TraceTool::roomForVertices() const
{
    // Every vertex but the first ends an edge stored in Figures and CurPolygon.
    const int free = ImgMap::TableSize - std::max<int>(map.figureCount(), map.curPolygonCount());
    return std::max(free + 1, 0);
}

void TraceTool::press(int button, QPointF at)
{
    if (button != vbLeftButton)
        return;
    const QImage picture = context.picture();
    if (picture.isNull())
        return;
    // The pixel under the pointer: the display's picture positions are those of the
    // pixels' centres (PictureDisplay::toPicture), so it is the one the position rounds to.
    const QPoint seed(std::clamp(int(std::nearbyint(at.x())), 0, picture.width() - 1),
                      std::clamp(int(std::nearbyint(at.y())), 0, picture.height() - 1));
    // Shift without a proposal starts a new one like a plain click.
    const bool adding = (context.pointerModifiers() & Qt::ShiftModifier) && hasProposal();
    if (!adding) {
        clearProposal();
        // Checked before filling, since even a triangle would not fit.
        if (roomForVertices() < 3) {
            context.showTableFull(tableFullMessage(true));
            report(QStringLiteral("The tables are full: no room for another area."));
            return;
        }
        fills.push_back(
                std::make_unique<RegionTrace::Filler>(picture, seed, chosen.eightConnected));
        fillAgain();
        if (traceAgain())
            report();
        return;
    }

    // The new filler stays local until its region has joined, so a failed addition leaves the
    // proposal as it was and cannot return at another tolerance.
    auto fill = std::make_unique<RegionTrace::Filler>(picture, seed, chosen.eightConnected);
    const RegionTrace::Region both
            = RegionTrace::joined(region, fill->region(chosen.tolerance), chosen.eightConnected);
    if (both.isEmpty()) {
        report(QStringLiteral("Not added: that region does not touch the outline."));
        return;
    }
    fills.push_back(std::move(fill));
    region = both;
    if (traceAgain())
        report();
}

void TraceTool::release(int button, QPointF at)
{
    Q_UNUSED(button);
    Q_UNUSED(at);
}

bool TraceTool::key(int key, Qt::KeyboardModifiers modifiers)
{
    // Only unmodified keys are taken, though keypad Enter counts as one. Enter and Escape also
    // return false when there is no proposal, leaving the key to others.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return accept();
    case Qt::Key_Escape:
        return drop();
    default:
        return false;
    }
}

bool TraceTool::abandon()
{
    return drop();
}

void TraceTool::setTolerance(int tolerance)
{
    tolerance = std::clamp(tolerance, RegionTrace::MinTolerance, RegionTrace::MaxTolerance);
    if (tolerance == chosen.tolerance)
        return;
    chosen.tolerance = tolerance;
    if (!hasProposal())
        return;
    // The fillers are reused: tolerance is an argument of region(), not part of their
    // construction.
    fillAgain();
    if (traceAgain())
        report();
}

void TraceTool::setEightConnected(bool eightConnected)
{
    if (eightConnected == chosen.eightConnected)
        return;
    chosen.eightConnected = eightConnected;
    if (!hasProposal())
        return;
    // The fills kept were made joining at corners or not: each is made again.
    const QImage picture = context.picture();
    // The seeds carry over, so the same clicks are filled again under the new rule.
    for (auto &fill : fills)
        fill = std::make_unique<RegionTrace::Filler>(picture, fill->seed(), eightConnected);
    fillAgain();
    if (traceAgain())
        report();
}

void TraceTool::setPrecision(double precision)
{
    precision = std::clamp(precision, RegionTrace::MinPrecision, RegionTrace::MaxPrecision);
    if (precision == chosen.precision)
        return;
    chosen.precision = precision;
    if (hasProposal() && traceAgain())
        report();
}

void TraceTool::setMaxVertices(int most)
{
    // Zero and below mean no limit; 1 and 2 are raised to 3, the fewest a polygon can have.
    most = most <= 0 ? 0 : std::max(most, 3);
    if (most == chosen.maxVertices)
        return;
    chosen.maxVertices = most;
    if (hasProposal() && traceAgain())
        report();
}

// Needs at least one filler, as the first one's region is the base.
void TraceTool::fillAgain()
{
    region = fills.front()->region(chosen.tolerance);
    // A region added with Shift may join through another added later: the first
    // one's region takes in every added region that it joins until none is left.
    std::vector<RegionTrace::Region> added;
    for (std::size_t i = 1; i < fills.size(); ++i)
        added.push_back(fills[i]->region(chosen.tolerance));
    // If B touches only C, and C touches the first region, pass one joins C and pass two joins B.
    // A region that stays apart is left out, but its filler is kept and may join at another
    // tolerance.
    for (bool joined = true; joined;) {
        joined = false;
        for (RegionTrace::Region &other : added) {
            if (other.isEmpty())
                continue;
            RegionTrace::Region both = RegionTrace::joined(region, other, chosen.eightConnected);
            if (!both.isEmpty()) {
                region = std::move(both);
                // Emptied once joined, so later passes skip it and the loop comes to an end.
                other = RegionTrace::Region();
                joined = true;
            }
        }
    }
}

// Rebuilds outline from region, and on failure clears the proposal and tells the user why.
bool TraceTool::traceAgain()
{
    const int room = roomForVertices();
    tracedWithFigures = map.figureCount();
    limitedTo = 0;
    outline = open(RegionTrace::outline(region, chosen.precision, chosen.maxVertices));
    // An outline too long for the tables is simplified again to a tighter limit: with a limit of
    // 30, room for 25 and 28 vertices traced, most becomes 25.
    if (outline.size() > room) {
        const int most = chosen.maxVertices > 0 ? std::min(chosen.maxVertices, room) : room;
        outline = room >= 3 ? open(RegionTrace::outline(region, chosen.precision, most))
                            : QPolygon();
        limitedTo = most;
        if (outline.size() > room || outline.size() < 3) {
            // Cleared before reporting, so that the report carries an empty outline and hides the
            // old one.
            clearProposal();
            context.showTableFull(tableFullMessage(true));
            report(QStringLiteral("The tables are full: no room for another area."));
            return false;
        }
    }
    if (outline.size() < 3) {
        clearProposal();
        report(QStringLiteral("Too small to trace."));
        return false;
    }
    return true;
}

bool TraceTool::accept()
{
    if (!hasProposal())
        return false;
    // The tables changed under the proposal: it takes the room they have now.
    if (map.figureCount() != tracedWithFigures && !traceAgain())
        return false;
    // Copied because clearProposal empties outline. The proposal is taken off the picture before
    // its edges are stored.
    const QPolygon polygon = outline;
    clearProposal();
    report();

    // Vertex by vertex, as the Line tool's clicks store them, and finished as it is.
    map.setFigureType(figureKind());
    // Stores the edges between neighbours only: four vertices give three, without the one from the
    // last back to the first.
    for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
        map.startFigure(figureKind(), polygon.at(i));
        map.setFigureEnds(polygon.at(i), polygon.at(i + 1));
        map.storePolygonEdge();
    }
    map.setDrawState(0);
    context.setFigureCommandsEnabled(true);
    context.showFigureCount();
    finishPolygon();
    return true;
}

bool TraceTool::drop()
{
    if (!hasProposal())
        return false;
    clearProposal();
    report();
    return true;
}

void TraceTool::clearProposal()
{
    fills.clear();
    region = RegionTrace::Region();
    outline.clear();
    limitedTo = 0;
    // No real count is -1, so it marks that nothing is traced.
    tracedWithFigures = -1;
}

void TraceTool::report(const QString &note)
{
    TraceReport shown;
    shown.outline = outline;
    shown.limitedTo = limitedTo;
    shown.note = note;
    context.showTrace(shown);
}
