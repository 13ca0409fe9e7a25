#include "editor/picturedisplay.h"

#include "editor/picturegrid.h"

#include <QHash>
#include <QMouseEvent>
#include <QScreen>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Toolkit;

namespace {

constexpr int MaxPendingRects = 256;
constexpr double SmallestZoom = 1.0 / 8;
constexpr double LargestZoom = 8;
// How far the overlay's line may reach beside the pixels it follows, in widget pixels.
constexpr int OverlayMargin = 3;

int rounded(double value)
{
    return int(std::nearbyint(value));
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return vbLeftButton;
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        return 0;
    }
}

int buttonsCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= vbLeftButton;
    if (buttons & Qt::RightButton)
        code |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        code |= vbMiddleButton;
    return code;
}

// What makes two outlines cover the same pixels.
struct Geometry
{
    Outline::Shape shape;
    QPoint from;
    QPoint to;
    int radius;

    explicit Geometry(const Outline &o)
        : shape(o.shape)
        , from(o.from)
        , to(o.to)
        , radius(o.radius)
    { }
    bool operator==(const Geometry &other) const = default;
};

size_t qHash(const Geometry &g, size_t seed = 0)
{
    return qHashMulti(seed, int(g.shape), g.from.x(), g.from.y(), g.to.x(), g.to.y(), g.radius);
}

} // namespace

PictureDisplay::PictureDisplay(QWidget *parent)
    : QWidget(parent)
    , background(palette().color(QPalette::Window))
{
    setObjectName(QStringLiteral("PictureDisplay"));
    setMouseTracking(true);
    // The right button draws; it opens no menu here.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(0, 0);
    frameEnd.setSingleShot(true);
    frameEnd.setTimerType(Qt::PreciseTimer);
    connect(&frameEnd, &QTimer::timeout, this, &PictureDisplay::handOnHeldMove);
}

const QList<double> &PictureDisplay::zoomSteps()
{
    static const QList<double> steps = {1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 1.0,
                                        3.0 / 2, 2.0,     3.0,     4.0,     6.0,     8.0};
    return steps;
}

double PictureDisplay::zoomedIn(double factor)
{
    // A factor a rounding error away from a step is that step.
    for (const double step : zoomSteps()) {
        if (step > factor * (1 + 1e-9))
            return step;
    }
    return zoomSteps().constLast();
}

double PictureDisplay::zoomedOut(double factor)
{
    const QList<double> &steps = zoomSteps();
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        if (*step < factor * (1 - 1e-9))
            return *step;
    }
    return steps.constFirst();
}

double PictureDisplay::fitFactor(QSize picture, QSize room)
{
    if (picture.isEmpty())
        return 1;
    const double across = double(room.width()) / picture.width();
    const double down = double(room.height()) / picture.height();
    return std::clamp(std::min(across, down), SmallestZoom, LargestZoom);
}

QString PictureDisplay::zoomText(double factor)
{
    // Tenths of a percent where they are exact (12.5%), whole percents otherwise (67%).
    const double tenths = factor * 1000;
    const double wholeTenths = std::nearbyint(tenths);
    if (std::abs(tenths - wholeTenths) < 1e-6 && std::fmod(wholeTenths, 10) != 0)
        return QString::number(wholeTenths / 10, 'f', 1) + QLatin1Char('%');
    return QString::number(std::nearbyint(factor * 100), 'f', 0) + QLatin1Char('%');
}

void PictureDisplay::setZoom(double zoomFactor)
{
    if (std::isnan(zoomFactor))
        return;
    zoomFactor = std::clamp(zoomFactor, SmallestZoom, LargestZoom);
    if (zoomFactor == factor)
        return;
    factor = zoomFactor;
    resize(shownSize());
    overlaid = overlayRegion();
    repaintAll();
}

QPointF PictureDisplay::toPicture(QPointF widgetPos) const
{
    if (factor == 1)
        return widgetPos;
    return QPointF((widgetPos.x() + 0.5) / factor - 0.5, (widgetPos.y() + 0.5) / factor - 0.5);
}

QPointF PictureDisplay::toWidget(QPointF picturePos) const
{
    if (factor == 1)
        return picturePos;
    return QPointF((picturePos.x() + 0.5) * factor - 0.5, (picturePos.y() + 0.5) * factor - 0.5);
}

QSize PictureDisplay::shownSize() const
{
    if (image.isNull())
        return QSize(0, 0);
    if (factor == 1)
        return image.size();
    // Enough pixels for the whole picture; a rounding error is no pixel more.
    const auto shownLength = [this](int length) {
        return std::max(1, int(std::ceil(length * factor - 1e-6)));
    };
    return QSize(shownLength(image.width()), shownLength(image.height()));
}

void PictureDisplay::setPicture(const QImage &picture)
{
    // Sampling the picture for the zoom reads its pixels as 32-bit words.
    if (picture.isNull() || picture.format() == QImage::Format_RGB32
        || picture.format() == QImage::Format_ARGB32_Premultiplied)
        image = picture;
    else
        image = picture.convertToFormat(picture.hasAlphaChannel()
                                                ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_RGB32);
    drawn.clear();
    overlay = SelectionOverlay();
    overlaid = QRegion();
    resize(shownSize());
    repaintAll();
}

void PictureDisplay::clear()
{
    if (drawn.empty())
        return;
    drawn.clear();
    repaintAll();
}

void PictureDisplay::setBackgroundColor(const QColor &colour)
{
    background = colour;
    if (image.hasAlphaChannel())
        update();
}

void PictureDisplay::setGrid(int size)
{
    size = std::max(size, 0);
    if (size == gridSize)
        return;
    gridSize = size;
    repaintAll();
}

void PictureDisplay::drawLine(QPoint from, QPoint to)
{
    draw(Outline::line(from, to));
}

void PictureDisplay::drawRectangle(QPoint corner, QPoint opposite)
{
    draw(Outline::rectangle(corner, opposite));
}

void PictureDisplay::drawCircle(QPoint centre, int radius)
{
    draw(Outline::circle(centre, radius));
}

void PictureDisplay::draw(Outline outline)
{
    outline.invert = mode == vbInvert;
    outline.colour = figureColour.rgb();
    if (outline.invert) {
        // Inverting the same pixels twice in a row leaves them as they were.
        if (!drawn.empty() && drawn.back().invert && drawn.back().sameGeometry(outline))
            drawn.pop_back();
        else
            drawn.push_back(outline);
    } else {
        // A copy-pen outline covers whatever was drawn on its pixels before.
        std::erase_if(drawn, [&](const Outline &o) { return o.sameGeometry(outline); });
        drawn.push_back(outline);
    }
    changed(outline);
}

void PictureDisplay::drawOutlines(std::vector<Outline> outlines)
{
    // Inverted outlines depend on everything drawn before them: one at a time.
    if (mode == vbInvert || outlines.size() < 2) {
        for (const Outline &outline : outlines)
            draw(outline);
        return;
    }
    // Each copy-pen outline covers the earlier ones with its pixels, kept or new: what
    // stays is every kept outline that no new one covers, then the last new outline of
    // each set of pixels, in drawing order.
    QHash<Geometry, std::size_t> last;
    last.reserve(qsizetype(outlines.size()));
    for (std::size_t i = 0; i < outlines.size(); ++i)
        last.insert(Geometry(outlines[i]), i);
    std::erase_if(drawn, [&](const Outline &o) { return last.contains(Geometry(o)); });
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        Outline &outline = outlines[i];
        if (last.value(Geometry(outline)) != i)
            continue;
        outline.invert = false;
        outline.colour = figureColour.rgb();
        drawn.push_back(outline);
        changed(outline);
    }
}

void PictureDisplay::eraseOutlines(const std::vector<Outline> &outlines)
{
    for (const Outline &outline : outlines) {
        std::erase_if(drawn,
                      [&](const Outline &o) { return !o.invert && o.sameGeometry(outline); });
        Outline shown = outline;
        shown.invert = false;
        changed(shown);
    }
}

void PictureDisplay::repaintAll()
{
    wholePending = true;
    pending = QRegion(rect());
    update();
}

QRect PictureDisplay::sight() const
{
    return isVisible() ? visibleRegion().boundingRect() : rect();
}

int PictureDisplay::pictureIndex(int position, int length) const
{
    if (factor == 1)
        return position;
    const double index = std::nearbyint((position + 0.5) / factor - 0.5);
    return int(std::clamp(index, 0.0, double(length - 1)));
}

QRect PictureDisplay::pictureRect(const QRect &area) const
{
    return QRect(QPoint(pictureIndex(area.left(), image.width()),
                        pictureIndex(area.top(), image.height())),
                 QPoint(pictureIndex(area.right(), image.width()),
                        pictureIndex(area.bottom(), image.height())));
}

QRect PictureDisplay::widgetRect(const QRect &area, int margin) const
{
    // Picture pixel p covers the widget pixels from floor(p * factor) up to, not
    // including, ceil((p + 1) * factor).
    const auto first = [this, margin](int p) {
        return int(std::floor(p * factor)) - margin;
    };
    const auto last = [this, margin](int p) {
        return int(std::ceil((p + 1.0) * factor)) - 1 + margin;
    };
    return QRect(QPoint(first(area.left()), first(area.top())),
                 QPoint(last(area.right()), last(area.bottom())));
}

Outline PictureDisplay::shown(const Outline &outline) const
{
    const auto at = [this](QPoint p) {
        const QPointF w = toWidget(QPointF(p));
        return QPoint(rounded(w.x()), rounded(w.y()));
    };
    Outline onScreen = outline;
    onScreen.from = at(outline.from);
    onScreen.to = at(outline.to);
    if (outline.shape == Outline::Shape::Circle && outline.radius > 0)
        onScreen.radius = std::max(1, rounded(outline.radius * factor));
    return onScreen;
}

void PictureDisplay::changed(const Outline &outline)
{
    // Inside a repaint of everything, or out of sight: nothing more to ask for.
    if (wholePending)
        return;
    const QRect seen = sight();
    QRegion area;
    if (factor < 1) {
        const Outline onScreen = shown(outline);
        if (!onScreen.paintedBounds().intersects(seen))
            return;
        area = onScreen.paintedRegion(seen);
    } else if (factor == 1) {
        if (!outline.paintedBounds().intersects(seen))
            return;
        area = outline.paintedRegion(seen);
    } else {
        const QRect pixels = pictureRect(seen);
        if (!outline.paintedBounds().intersects(pixels))
            return;
        for (const QRect &piece : outline.paintedRegion(pixels))
            area += widgetRect(piece);
    }
    changed(area & seen);
}

void PictureDisplay::changed(const QRegion &area)
{
    if (wholePending || area.isEmpty())
        return;
    // Many scattered changes (a redraw of every figure) are kept as one rectangle, so
    // that keeping count stays cheap.
    if (pending.rectCount() + area.rectCount() > MaxPendingRects)
        pending = pending.boundingRect() | area.boundingRect();
    else
        pending += area;
    update(area);
}

void PictureDisplay::setSelectionOverlay(const SelectionOverlay &selection)
{
    const QRegion before = overlaid;
    overlay = selection;
    overlaid = overlayRegion();
    changed((before | overlaid) & sight());
}

QRegion PictureDisplay::overlayRegion() const
{
    if (image.isNull())
        return {};
    // The outline's pieces in sight, and as far beside it as its line reaches.
    const int spare = int(std::ceil(OverlayMargin / factor)) + 1;
    const QRect clip = QRect(QPoint(0, 0), image.size()).adjusted(-spare, -spare, spare, spare);
    QRegion region;
    for (const Outline &outline : overlay.outlines) {
        for (const QRect &piece : outline.region(clip))
            region += widgetRect(piece, OverlayMargin);
    }
    for (const QPoint &handle : overlay.handles)
        region += handleRect(handle);
    return region & rect();
}

QRect PictureDisplay::handleRect(QPoint handle) const
{
    const QPointF centre = toWidget(QPointF(handle));
    const int radius = handleRadius();
    return QRect(rounded(centre.x()) - radius, rounded(centre.y()) - radius, 2 * radius + 1,
                 2 * radius + 1);
}

QImage PictureDisplay::compose(const QRect &area) const
{
    QImage buffer(area.size(), QImage::Format_RGB32);
    if (image.format() == QImage::Format_RGB32) {
        const qsizetype bytes = qsizetype(area.width()) * 4;
        for (int y = 0; y < area.height(); ++y) {
            const uchar *from = image.constScanLine(area.y() + y) + qsizetype(area.x()) * 4;
            std::memcpy(buffer.scanLine(y), from, size_t(bytes));
        }
    } else {
        buffer.fill(background);
        QPainter painter(&buffer);
        painter.drawImage(QPoint(0, 0), image, area);
    }
    paintOutlines(nearby ? *nearby : drawn, buffer, area);
    return buffer;
}

QImage PictureDisplay::sampled(const QImage &from, QPoint origin, const QRect &area) const
{
    std::vector<int> columns(std::size_t(area.width()));
    for (int x = 0; x < area.width(); ++x)
        columns[std::size_t(x)] = pictureIndex(area.left() + x, image.width()) - origin.x();
    QImage buffer(area.size(), from.format());
    int lastRow = -1;
    for (int y = 0; y < area.height(); ++y) {
        const int row = pictureIndex(area.top() + y, image.height()) - origin.y();
        auto *line = reinterpret_cast<QRgb *>(buffer.scanLine(y));
        if (row == lastRow) {
            std::memcpy(line, buffer.constScanLine(y - 1), std::size_t(area.width()) * 4);
            continue;
        }
        lastRow = row;
        const auto *source = reinterpret_cast<const QRgb *>(from.constScanLine(row));
        for (int x = 0; x < area.width(); ++x)
            line[x] = source[columns[std::size_t(x)]];
    }
    if (!from.hasAlphaChannel())
        return buffer;
    QImage opaque(area.size(), QImage::Format_RGB32);
    opaque.fill(background);
    QPainter painter(&opaque);
    painter.drawImage(QPoint(0, 0), buffer);
    return opaque;
}

QImage PictureDisplay::composeShown(const QRect &area) const
{
    if (factor == 1)
        return compose(area);
    if (factor > 1) {
        // The picture's own pixels with their outlines, each made a block.
        const QRect pixels = pictureRect(area);
        return sampled(compose(pixels), pixels.topLeft(), area);
    }
    QImage buffer = sampled(image, QPoint(0, 0), area);
    std::vector<Outline> onScreen;
    for (const Outline &outline : drawn) {
        Outline o = shown(outline);
        if (o.paintedBounds().intersects(area))
            onScreen.push_back(o);
    }
    paintOutlines(onScreen, buffer, area);
    return buffer;
}

void PictureDisplay::paintOutlines(const std::vector<Outline> &outlines, QImage &buffer,
                                   const QRect &area)
{
    // Every edge lies under every outline, so that no edge hides an outline's pixel;
    // the outlines follow in drawing order, as inverting depends on it. The list is
    // looked through once: the area is small, few outlines reach into it.
    QVarLengthArray<const Outline *, 64> near;
    for (const Outline &outline : outlines) {
        if (!outline.paintedBounds().intersects(area))
            continue;
        near.append(&outline);
        outline.paintEdge(buffer, area.topLeft());
    }
    for (const Outline *outline : near)
        outline->paint(buffer, area.topLeft());
}

void PictureDisplay::paintOverlay(QPainter &painter, const QRect &exposed) const
{
    // Through the centres of the outline's pixels, white under black dashes, so that it
    // shows on any picture and apart from the outlines.
    const auto centre = [this](QPoint p) {
        return toWidget(QPointF(p)) + QPointF(0.5, 0.5);
    };
    QPen light(Qt::white, 2);
    QPen dark(Qt::black, 2);
    dark.setDashPattern({3, 3});
    for (const Outline &outline : overlay.outlines) {
        if (outline.bounds().isEmpty()
            || !widgetRect(outline.bounds(), OverlayMargin).intersects(exposed))
            continue;
        QPainterPath path;
        switch (outline.shape) {
        case Outline::Shape::Line:
            path.moveTo(centre(outline.from));
            path.lineTo(centre(outline.to));
            break;
        case Outline::Shape::Rectangle:
            path.addRect(QRectF(centre(outline.from), centre(outline.to)));
            break;
        case Outline::Shape::Circle:
            path.addEllipse(centre(outline.from), outline.radius * factor, outline.radius * factor);
            break;
        }
        painter.strokePath(path, light);
        painter.strokePath(path, dark);
    }
    // Handles: white squares with a black border, the active one in the highlight colour.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    for (qsizetype i = 0; i < overlay.handles.size(); ++i) {
        const QRect box = handleRect(overlay.handles.at(i));
        if (!box.intersects(exposed))
            continue;
        painter.fillRect(box,
                         i == overlay.activeHandle ? palette().color(QPalette::Highlight)
                                                   : QColor(Qt::white));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

void PictureDisplay::paintEvent(QPaintEvent *event)
{
    // What Qt repaints now is what it was asked to, as far as it can be seen; the rest
    // is painted when it is scrolled into view.
    pending = QRegion();
    wholePending = false;
    if (image.isNull())
        return;
    QPainter painter(this);
    // A repaint of many small pieces (the strips of a moved outline) looks through the
    // kept outlines once for all of them, not once a piece.
    std::vector<Outline> near;
    if (factor >= 1 && event->region().rectCount() > 4) {
        const QRect reach = pictureRect(event->region().boundingRect() & rect());
        for (const Outline &outline : drawn) {
            if (outline.paintedBounds().intersects(reach))
                near.push_back(outline);
        }
        nearby = &near;
    }
    for (const QRect &exposed : event->region()) {
        const QRect area = exposed & rect();
        if (area.isEmpty())
            continue;
        // Clipped to this one rectangle the copy is a plain blit; under the clip of the
        // whole region (the many strips of a moving outline) Qt would blend it span by
        // span, handing tall strips to its thread pool.
        painter.setClipRect(area);
        QImage shown = composeShown(area);
        if (gridSize > 0)
            PictureGrid::paint(shown, area, gridSize, factor);
        painter.drawImage(area.topLeft(), shown);
    }
    nearby = nullptr;
    if (overlaid.intersects(event->region())) {
        painter.setClipRegion(event->region());
        paintOverlay(painter, event->region().boundingRect());
    }
}

qint64 PictureDisplay::frameNs() const
{
    const QScreen *shownOn = screen();
    const double rate = shownOn ? shownOn->refreshRate() : 0;
    // A screen that tells no rate, or an unlikely one, is taken for 60 Hz.
    return qint64(1e9 / (rate >= 10 && rate <= 1000 ? rate : 60.0));
}

void PictureDisplay::handOn(const Move &move)
{
    sinceHandedOn.start();
    emit mouseMoved(move.buttons, move.position);
}

void PictureDisplay::handOnHeldMove()
{
    if (!held)
        return;
    frameEnd.stop();
    const Move move = *held;
    held.reset();
    handOn(move);
}

bool PictureDisplay::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Leave:
    case QEvent::Hide:
        handOnHeldMove();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PictureDisplay::focusInEvent(QFocusEvent *event)
{
    // Nothing shows the focus: no repaint.
    Q_UNUSED(event);
}

void PictureDisplay::focusOutEvent(QFocusEvent *event)
{
    Q_UNUSED(event);
    handOnHeldMove();
}

void PictureDisplay::mousePressEvent(QMouseEvent *event)
{
    handOnHeldMove();
    emit mousePressed(buttonCode(event->button()), toPicture(event->position()));
}

void PictureDisplay::mouseMoveEvent(QMouseEvent *event)
{
    const Move move {buttonsCode(event->buttons()), toPicture(event->position())};
    const qint64 frame = frameNs();
    const qint64 since = sinceHandedOn.isValid() ? sinceHandedOn.nsecsElapsed() : frame;
    if (!held && since >= frame) {
        handOn(move);
        return;
    }
    held = move;
    if (!frameEnd.isActive())
        frameEnd.start(int(std::max<qint64>(1, (frame - since + 999'999) / 1'000'000)));
}

void PictureDisplay::mouseReleaseEvent(QMouseEvent *event)
{
    handOnHeldMove();
    emit mouseReleased(buttonCode(event->button()), toPicture(event->position()));
}

void PictureDisplay::mouseDoubleClickEvent(QMouseEvent *event)
{
    handOnHeldMove();
    // The second press of a double click still presses, as with any other widget.
    const QPointF position = toPicture(event->position());
    emit mousePressed(buttonCode(event->button()), position);
    emit mouseDoubleClicked(buttonCode(event->button()), position);
}
