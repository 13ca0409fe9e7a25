#pragma once

#include "editor/polygontool.h"
#include "model/regiontrace.h"

#include <QPoint>
#include <QPolygon>
#include <QString>

#include <memory>
#include <vector>

// What Trace Area shows of its proposal: the outline over the picture, and in its bar the
// vertex count and a note.
struct TraceReport
{
    // The proposed polygon, its vertices at pixel corners, the edge back to the first
    // implied; empty: nothing is proposed.
    QPolygon outline;
    // The tables had room for fewer vertices than the precision gives, so the outline was
    // simplified to at most this many; 0: it was not.
    int limitedTo = 0;
    // Why a click proposed nothing, or a Shift+click added nothing; empty: nothing to say.
    QString note;
};

// How Trace Area finds and simplifies a region, as its bar sets it.
struct TraceSettings
{
    int tolerance = RegionTrace::DefaultTolerance; // colour distance, 0 to 100
    double precision = RegionTrace::DefaultPrecision; // picture pixels, 0.5 to 20
    int maxVertices = 0; // at most this many vertices; 0: as many as the precision gives
    bool eightConnected = RegionTrace::DefaultEightConnected; // pixels touching at a corner join
};

// Tools > Trace Area: a click on the picture proposes the outer outline of the region of
// pixels around it whose colour lies within the tolerance of the clicked pixel's
// (RegionTrace), simplified to the precision; holes are ignored. Shift+click adds the
// region under the pointer to the proposal when the two touch or lie at most
// RegionTrace::JoinGap pixels apart (a map's border line between two countries), the
// pixels between them taken in, and is refused with a note when they lie farther apart.
// The proposal is no area yet: a change of the tolerance takes each clicked point's
// region at the new tolerance from the fill kept for it, one of the precision only
// simplifies again.
//
// Accept (Enter) stores the proposal in the tables as the Line tool stores a polygon
// clicked vertex by vertex, and it is finished as that one is: the Link Properties
// dialog opens, and its OK makes it an area of the list, one step of the history.
// Escape, another tool or any command that abandons a figure drops it.
//
// A polygon of n vertices takes n - 1 table slots while it is stored (its closing edge
// leaves them when it is finished): a proposal with more vertices than the tables have
// room for is simplified to that many, and with no room for three a click is refused
// with the table-full message.
//
// The tool reads the picture as loaded, in picture pixels, so it traces alike at every
// zoom; a click takes the pixel the display shows under the pointer, the one its
// position rounds to.
class TraceTool : public PolygonTool
{
public:
    explicit TraceTool(ToolContext &context);

    int menuId() const override;
    QString statusText() const override;
    void press(int button, QPointF at) override;
    void release(int button, QPointF at) override;
    // Enter accepts the proposal, Escape drops it.
    bool key(int key, Qt::KeyboardModifiers modifiers) override;
    // The proposal is dropped.
    bool abandon() override;

    const TraceSettings &settings() const { return chosen; }
    void setTolerance(int tolerance);
    void setPrecision(double precision);
    void setMaxVertices(int most);
    void setEightConnected(bool eightConnected);

    bool hasProposal() const { return !outline.isEmpty(); }
    const QPolygon &proposal() const { return outline; }
    // The proposal becomes a polygon in the tables and its Link Properties dialog opens;
    // false when there is none.
    bool accept();
    // The proposal goes; false when there is none.
    bool drop();
    // How many vertices a polygon stored now may have.
    int roomForVertices() const;
    // The bar has come into view: it shows the proposal, or that there is none.
    void shown() { report(); }

private:
    // The region of every clicked point that joins the first one's at the tolerance.
    void fillAgain();
    // The outline of the region at the precision, within the room the tables have; false,
    // with the table-full message, when they have none.
    bool traceAgain();
    void clearProposal();
    void report(const QString &note = QString());

    TraceSettings chosen;
    // The fill of the first click, then of every Shift+click that added a region.
    std::vector<std::unique_ptr<RegionTrace::Filler>> fills;
    RegionTrace::Region region;
    QPolygon outline;
    int limitedTo = 0;
    // The figures the tables held when the outline was made.
    int tracedWithFigures = -1;
};
