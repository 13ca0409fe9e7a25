#pragma once

#include "model/maparea.h"

#include <QLabel>
#include <QList>
#include <QtGlobal>

// One read-out of the editor: a label of fixed size, wide enough for "-32768," in its
// font, and opaque in the colour its frame shows around it. A new text repaints the
// label alone: its frame neither lays itself out again nor paints underneath it.
class ReadoutLabel : public QLabel
{
public:
    explicit ReadoutLabel(QWidget *parent = nullptr);

    // The widest text a read-out has to show: a 16-bit coordinate with its comma.
    static QString widestText() { return QStringLiteral("-32768,"); }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitToWidestText();
    // Takes the colour of the frame at a spot beside the label, as the window paints it.
    void matchFrameColour();

    bool colourMatched = false;
    bool settingPalette = false;
};

// The editor's read-outs of the figure being drawn, or of the selected areas: the pointer
// position (frame "Cursor Position"), the starting and ending position, the size or radius
// and the figure count. Numbers are written as plain decimal text; the first label of each
// pair ends in ",".
struct PositionReadouts
{
    QLabel *lblCursor1 = nullptr;
    QLabel *lblCursor2 = nullptr;
    QLabel *lblStartPosition1 = nullptr;
    QLabel *lblStartPosition2 = nullptr;
    QLabel *lblEndPosition1 = nullptr;
    QLabel *lblEndPosition2 = nullptr;
    QLabel *lblDimensions1 = nullptr;
    QLabel *lblDimensions2 = nullptr;
    QLabel *lblFigures = nullptr;

    // The pointer's true position, before any limiting.
    void showCursor(double x, double y);
    // Start and end point, and the size (rectangle, line) or the radius (circle).
    void showFigure(qint16 figType, qint16 x1, qint16 y1, qint16 x2, qint16 y2, qint16 radius);
    // Where selected areas lie: one rectangle's corners, top-left and bottom-right, with
    // its size; one circle's centre, the point its radius was dragged to, and the radius;
    // one polygon's bounding box, or the box of several areas, with its size.
    void showAreas(const QList<MapArea> &areas);
    void showCount(qint16 count);
    // ClearPositionLabels: all nine read-outs empty.
    void clearAll();
};
