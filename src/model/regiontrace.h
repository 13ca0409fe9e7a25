#pragma once

#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>

#include <memory>

// Tracing an area from the picture: the connected region of pixels of about the clicked
// pixel's colour, and its outer boundary simplified to a polygon. Pure functions of the
// picture and the settings, in picture pixels, so that they know nothing of the zoom.
//
// Colours are compared in CIELAB (the distance ΔE of 1976), pixels that are partly or wholly
// transparent as they show over white. The tolerance runs from 0 (the seed's colour
// exactly) to 100 (every pixel); between them the ΔE taken grows with its square, so
// that the low end, where most pictures are traced, has most of the range. Beside the
// pixels taken, pixels up to twice as far in colour join the region, two pixels deep at
// most, so that it takes the edge that antialiasing and JPEG compression leave between two
// colours without spreading through it.
namespace RegionTrace {

// The pixels of one traced region: a mask over the picture (non-zero inside) and where it lies.
struct Region
{
    QImage mask; // Format_Grayscale8, the size of bounds
    QRect bounds; // in picture pixels; empty when nothing was taken
    bool isEmpty() const;
    bool contains(QPoint pixel) const;
    // How many pixels the region holds.
    qsizetype pixelCount() const;
};

// Chosen on pictures of flat shapes and of maps with borders of one black pixel, drawn
// flat, antialiased and saved as JPEG of quality 60: 25 (ΔE 16) takes the JPEG's frayed
// edges yet stops at a blurred border between two countries about ΔE 20 apart. A border
// drawn without antialiasing is a chain of pixels meeting at corners, which a fill that
// crosses corners leaks through.
constexpr int DefaultTolerance = 25;
constexpr double DefaultPrecision = 2.0;
constexpr bool DefaultEightConnected = false;
constexpr int MinTolerance = 0;
constexpr int MaxTolerance = 100;
constexpr double MinPrecision = 0.5;
constexpr double MaxPrecision = 20;

// The largest ΔE that a tolerance takes as the seed's colour (infinite at 100).
double colourDistanceFor(int tolerance);

// The connected region of pixels whose colour is within tolerance (0 exact .. 100 everything) of
// the seed pixel's, in a perceptual colour distance; empty when the seed lies outside the picture.
Region fill(const QImage &picture, QPoint seed, int tolerance,
            bool eightConnected = DefaultEightConnected);

// The fill from one seed, kept so that the region at another tolerance costs little:
// region(t) is fill(picture, seed, t, eightConnected). The pixels are taken in the order
// of their level, the least tolerance that takes them (the farthest colour on the
// nearest way to them from the seed), only as far as the highest tolerance asked for so
// far, and taken on from there when a higher one is asked; a lower one reads the levels
// already known. It holds a byte for each pixel of the picture, and the picture.
class Filler
{
public:
    Filler(const QImage &picture, QPoint seed, bool eightConnected = DefaultEightConnected);
    ~Filler();
    Filler(const Filler &) = delete;
    Filler &operator=(const Filler &) = delete;

    Region region(int tolerance);
    QPoint seed() const { return from; }

private:
    QPoint from;
    struct State;
    std::unique_ptr<State> d; // null when nothing can be taken
};

// Both regions' pixels. touches(): whether their union is one connected region, pixels
// that meet at a corner counting as connected when eightConnected, as in fill().
Region united(const Region &a, const Region &b);
bool touches(const Region &a, const Region &b, bool eightConnected = DefaultEightConnected);

// How far apart two regions may lie and still be joined: the border lines of a map, one
// or two pixels wide and widened by antialiasing or JPEG's blur where the fill stops short
// of them.
constexpr int JoinGap = 3;

// Both regions' pixels and the pixels between them, where at most gap pixels lie along a
// row, a column or a diagonal from a pixel of one to a pixel of the other, so that two
// countries on either side of a border line are joined across it; empty unless that makes
// them one connected region (as in fill()).
Region joined(const Region &a, const Region &b, bool eightConnected = DefaultEightConnected,
              int gap = JoinGap);

// The region's outer boundary (holes ignored; of its largest connected part when it has several),
// simplified to within precision picture pixels, with at most maxVertices vertices when maxVertices
// > 0 (simplified further until it fits; at least 3). Vertices in picture coordinates on pixel
// corners, so a 10x10 square of pixels at (0,0) is (0,0),(10,0),(10,10),(0,10); no
// self-intersection; empty when the region is empty.
//
// The precision is how far a corner of the boundary's pixels may lie from the polygon: the
// steps of a slanting straight edge lie within 1.4 pixels of a line, so the default of 2
// takes one as a single edge. Two parts of the region that meet only at a pixel's corner
// count as one part and are joined there by one of the two pixels beside it, so that the
// boundary never passes a corner twice.
QPolygon outline(const Region &region, double precision, int maxVertices = 0);

} // namespace RegionTrace
