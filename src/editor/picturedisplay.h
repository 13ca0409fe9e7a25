#pragma once

#include "editor/outline.h"
#include "platform/toolkit.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

// What marks the selected area: its outline and the handles that change it, in picture
// pixels. activeHandle is the index of the handle under the pointer or being dragged,
// -1 for none.
struct SelectionOverlay
{
    std::vector<Outline> outlines;
    QList<QPoint> handles;
    int activeHandle = -1;
};

// PictureDisplay: the drawing surface of the image map editor. It shows the picture at
// a zoom factor (the widget takes the picture's size times the factor, origin at the
// picture's top-left) and keeps what is drawn over it until clear(), which leaves the
// picture. Drawing calls and mouse signals speak picture pixels at every zoom.
//
// The picture itself is never touched. What is drawn is kept as an ordered list of
// outlines, copy-pen ones with their colour and inverted ones, and painted over the
// picture for the exposed region only. The list stays short: an inverted outline drawn
// again right after itself cancels it, and a copy-pen outline replaces every earlier
// outline with the same pixels. Each drawing call repaints only the outline's own
// pixels (with their edge), so a rubber band that follows the pointer costs the few
// pixels it changes.
//
// Zoomed in, the exposed part of the picture is put together with its outlines at the
// picture's own pixels, as at zoom 1, and magnified without smoothing: every outline
// pixel, inverted or not, becomes a block of screen pixels. Zoomed out, the picture is
// sampled the same way and the outlines are drawn at screen pixels, one pixel wide with
// their edge around them, so they stay visible however small the picture gets. Widget
// pixel p shows the picture pixel toPicture(p) rounds to, so what the pointer reports
// is what it is over.
//
// The grid (PictureGrid), when shown, lies over the picture and its outlines in screen
// pixels, painted with them for the exposed region only, so that a rubber band that
// follows the pointer costs no more with it.
//
// The selection overlay lies over everything in screen pixels and is no part of the
// kept outlines: the selected outline as a dashed black and white line two pixels wide,
// its handles as squares of handleRadius() around their points at any zoom.
//
// Pointer moves are handed on at most once a screen frame, however fast the pointer
// reports: a move that comes less than a frame after the last one handed on is held, a
// newer one taking its place, until that frame is over. Whatever the pointer does next
// (a press, a release, a double click, the wheel, leaving the surface) and every key
// while the surface has the focus first hands the held move on, so it sees the pointer
// where it last was. The surface shows no focus: gaining or losing it, as when its window
// becomes active or inactive, repaints nothing.
class PictureDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit PictureDisplay(QWidget *parent = nullptr);

    // The zoom factors a step away from each other, 1/8 up to 8.
    static const QList<double> &zoomSteps();
    // The next step above (below) `factor`, held at the largest (smallest).
    static double zoomedIn(double factor);
    static double zoomedOut(double factor);
    // The largest factor, held to 1/8 .. 8, at which the whole picture fits into room;
    // 1 for an empty picture.
    static double fitFactor(QSize picture, QSize room);
    // The factor as a percentage for the status bar: "100%", "12.5%", "67%".
    static QString zoomText(double factor);

    // The zoom factor, held to 1/8 .. 8 (not a number leaves it). The widget takes the
    // picture's size times the factor, at least 1 x 1 pixel, and is painted again.
    void setZoom(double factor);
    double zoom() const { return factor; }
    // Positions between the widget and the picture: pixel centres map onto pixel
    // centres, and at zoom 1 both are the same.
    QPointF toPicture(QPointF widgetPos) const;
    QPointF toWidget(QPointF picturePos) const;

    // The picture, shown at the current zoom; drawn outlines and the selection overlay
    // vanish. A null image empties the surface (size 0 x 0).
    void setPicture(const QImage &picture);
    void removePicture() { setPicture(QImage()); }
    const QImage &picture() const { return image; }
    bool hasPicture() const { return !image.isNull(); }

    // Drawn outlines vanish; the picture stays.
    void clear();

    // ForeColor: the colour of copy-pen outlines.
    QColor foreColor() const { return figureColour; }
    void setForeColor(const QColor &colour) { figureColour = colour; }
    // DrawMode: Toolkit::vbCopyPen or Toolkit::vbInvert.
    int drawMode() const { return mode; }
    void setDrawMode(int drawMode) { mode = drawMode; }
    // The grid's size in picture pixels; 0: no grid. Changing it repaints the picture.
    void setGrid(int size);
    int grid() const { return gridSize; }
    // Shown where the picture is transparent.
    QColor backgroundColor() const { return background; }
    void setBackgroundColor(const QColor &colour);

    // Drawing in the current colour and mode; coordinates in picture pixels.
    void drawLine(QPoint from, QPoint to);
    void drawRectangle(QPoint corner, QPoint opposite);
    void drawCircle(QPoint centre, int radius);
    // The outlines one after the other, as the calls above would draw them, in one
    // pass over the kept list (a redraw of every figure).
    void drawOutlines(std::vector<Outline> outlines);
    // Copy-pen outlines with these pixels vanish; only their pixels are painted again.
    void eraseOutlines(const std::vector<Outline> &outlines);

    // Repaints the whole picture; drawing calls until the repaint ask for nothing more
    // (a redraw of every figure).
    void repaintAll();

    // The outlines now kept, oldest first.
    const std::vector<Outline> &outlines() const { return drawn; }
    // What the drawing calls and overlay changes asked to repaint since the last paint,
    // in widget pixels (a covering rectangle once the changes are many).
    QRegion pendingRegion() const { return pending; }

    // The selection overlay, painted over everything; setting one repaints only where
    // the old and the new overlay lie.
    void setSelectionOverlay(const SelectionOverlay &selection);
    void clearSelectionOverlay() { setSelectionOverlay(SelectionOverlay()); }
    const SelectionOverlay &selectionOverlay() const { return overlay; }
    // How far a handle reaches from its centre, in screen pixels: a handle is a square
    // of 2 * handleRadius() + 1 pixels a side.
    static int handleRadius() { return 3; }

    // Hands on the move being held, if there is one, now rather than at the frame's end.
    void handOnHeldMove();
    bool holdsMove() const { return held.has_value(); }

signals:
    // Mouse events: the button that changed (Toolkit::vbLeftButton ...; for moves the
    // buttons held) and the position in picture pixels, unrounded. The second press of
    // a double click is a press as the first one, followed by mouseDoubleClicked.
    void mousePressed(int button, QPointF position);
    void mouseMoved(int buttons, QPointF position);
    void mouseReleased(int button, QPointF position);
    void mouseDoubleClicked(int button, QPointF position);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct Move
    {
        int buttons;
        QPointF position;
    };
    void handOn(const Move &move);
    // The screen's frame, in nanoseconds.
    qint64 frameNs() const;

    void draw(Outline outline);
    void changed(const Outline &outline);
    // Asks to repaint `area` (widget pixels) and keeps count of it.
    void changed(const QRegion &area);
    QSize shownSize() const;
    // The part of the widget that may be seen now.
    QRect sight() const;
    // The picture pixel that widget column or row `position` shows, for `length` pixels.
    int pictureIndex(int position, int length) const;
    // The picture pixels shown on `area` (widget pixels), and the widget pixels that
    // show `area` (picture pixels) with a pixel to spare.
    QRect pictureRect(const QRect &area) const;
    QRect widgetRect(const QRect &area, int margin = 1) const;
    // An outline as it is drawn zoomed out, in widget pixels.
    Outline shown(const Outline &outline) const;
    // The picture and the outlines over `area` (picture pixels), as an opaque image.
    QImage compose(const QRect &area) const;
    // The same for `area` in widget pixels, at the zoom.
    QImage composeShown(const QRect &area) const;
    // Each widget pixel of `area` takes the picture pixel it shows from `from`, whose
    // top-left pixel is picture pixel `origin`; an opaque image.
    QImage sampled(const QImage &from, QPoint origin, const QRect &area) const;
    // Edges, then outlines, over `area` of `buffer` (both in the outlines' pixels).
    static void paintOutlines(const std::vector<Outline> &outlines, QImage &buffer,
                              const QRect &area);
    QRegion overlayRegion() const;
    QRect handleRect(QPoint handle) const;
    void paintOverlay(QPainter &painter, const QRect &exposed) const;

    QImage image;
    std::vector<Outline> drawn;
    QColor figureColour = Qt::red;
    QColor background;
    int mode = Toolkit::vbCopyPen;
    double factor = 1;
    int gridSize = 0;
    SelectionOverlay overlay;
    QRegion overlaid; // where the overlay lies, widget pixels
    QRegion pending;
    bool wholePending = false;
    // During a paint: the kept outlines that reach into what is painted.
    const std::vector<Outline> *nearby = nullptr;
    // The pointer move waiting for the frame's end, and when the last one was handed on.
    std::optional<Move> held;
    QElapsedTimer sinceHandedOn;
    QTimer frameEnd;
};
