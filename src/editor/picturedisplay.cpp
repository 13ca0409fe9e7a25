#include "editor/picturedisplay.h"

#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

using namespace Toolkit;

namespace {

constexpr int MaxPendingRects = 256;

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
}

void PictureDisplay::setPicture(const QImage &picture)
{
    image = picture;
    drawn.clear();
    resize(image.size());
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

void PictureDisplay::repaintAll()
{
    wholePending = true;
    pending = QRegion(rect());
    update();
}

void PictureDisplay::changed(const Outline &outline)
{
    // Inside a repaint of everything, or out of sight: nothing more to ask for.
    if (wholePending)
        return;
    const QRect sight = isVisible() ? visibleRegion().boundingRect() : rect();
    if (!outline.bounds().intersects(sight))
        return;
    const QRegion visible = outline.region(sight) & sight;
    if (visible.isEmpty())
        return;
    // Many scattered changes (a redraw of every figure) are kept as one rectangle, so
    // that keeping count stays cheap.
    if (pending.rectCount() + visible.rectCount() > MaxPendingRects)
        pending = pending.boundingRect() | visible.boundingRect();
    else
        pending += visible;
    update(visible);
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
    for (const Outline &outline : drawn) {
        if (outline.bounds().intersects(area))
            outline.paint(buffer, area.topLeft());
    }
    return buffer;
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
    for (const QRect &exposed : event->region()) {
        const QRect area = exposed & image.rect();
        if (area.isEmpty())
            continue;
        // Clipped to this one rectangle the copy is a plain blit; under the clip of the
        // whole region (the many strips of a moving outline) Qt would blend it span by
        // span, handing tall strips to its thread pool.
        painter.setClipRect(area);
        painter.drawImage(area.topLeft(), compose(area));
    }
}

void PictureDisplay::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(buttonCode(event->button()), event->position());
}

void PictureDisplay::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(buttonsCode(event->buttons()), event->position());
}

void PictureDisplay::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(buttonCode(event->button()), event->position());
}
