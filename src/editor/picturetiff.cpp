/*
 * Decodes a large TIFF piece by piece into a 32-bit picture, so that the deeper decoded pixels are
 * held for one band of rows at a time. Directory parses the file's first directory and can write a
 * variant of it that describes a few rows. BandDevice presents the untouched file with that
 * variant appended and the header pointing at it, so Qt's own TIFF reader decodes the band as if
 * it were a whole picture. read() picks the band height from the tile or strip layout, copies the
 * decoded bands into place, and turns the finished picture last.
 */
#include "editor/picturetiff.h"

#include <QColorSpace>
#include <QIODevice>
#include <QImageReader>
#include <QList>
#include <QMap>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace PictureTiff {

namespace {

// How much of the picture the reader holds at once, at its own depth.
constexpr qint64 BandBytes = 4 << 20;

enum Tag : quint16 {
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    StripOffsets = 273,
    Orientation = 274,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    PlanarConfiguration = 284,
    TileWidth = 322,
    TileLength = 323,
    TileOffsets = 324,
    TileByteCounts = 325,
};
constexpr quint16 ShortType = 3;
constexpr quint16 LongType = 4;
constexpr quint32 Uncompressed = 1;

// The first directory of a TIFF: its entries as they stand, and the values Kelvra needs.
class Directory
{
public:
    // Sets m_little from the byte order mark before any number is decoded, since u16 and u32
    // depend on it. The file must outlive this object, because values() goes back to it for longer
    // entries.
    bool read(QIODevice *file)
    {
        m_file = file;
        if (!file->seek(0))
            return false;
        m_header = file->read(8);
        if (m_header.size() < 8)
            return false;
        m_little = m_header.startsWith("II");
        if (!m_little && !m_header.startsWith("MM"))
            return false;
        if (u16(m_header.constData() + 2) != 42) // 43 is a BigTIFF
            return false;
        const quint32 at = u32(m_header.constData() + 4);
        if (!file->seek(at))
            return false;
        const QByteArray countBytes = file->read(2);
        if (countBytes.size() < 2)
            return false;
        const int count = u16(countBytes.constData());
        const QByteArray entries = file->read(12 * count);
        if (entries.size() < 12 * count)
            return false;
        for (int i = 0; i < count; ++i) {
            const char *entry = entries.constData() + 12 * i;
            // Entries stay as raw 12-byte records in the file's byte order, so writtenAt can copy
            // them unchanged. A tag that occurs twice keeps its later entry.
            m_entries.insert(u16(entry), QByteArray(entry, 12));
        }
        return true;
    }

    bool has(quint16 tag) const { return m_entries.contains(tag); }

    // The values of an entry of SHORT or LONG numbers; nothing when it is missing, of
    // another type, or runs past the file.
    std::optional<QList<quint32>> values(quint16 tag) const
    {
        const auto found = m_entries.constFind(tag);
        if (found == m_entries.cend())
            return std::nullopt;
        const char *entry = found->constData();
        const quint16 type = u16(entry + 2);
        // Held in 64 bits so that count * size cannot overflow, even for the largest 32-bit count
        // of LONG values.
        const qint64 count = u32(entry + 4);
        if (type != ShortType && type != LongType)
            return std::nullopt;
        const int size = type == ShortType ? 2 : 4;
        QByteArray bytes;
        // Values of four bytes or fewer, such as two SHORTs or one LONG, stand in the entry
        // itself; longer ones lie in the file at the offset the entry holds.
        if (count * size <= 4) {
            bytes = QByteArray(entry + 8, 4);
        } else {
            // The length is checked against the file's size before reading, so a false count
            // cannot ask for a huge buffer.
            if (count * size > m_file->size() || !m_file->seek(u32(entry + 8)))
                return std::nullopt;
            bytes = m_file->read(count * size);
            if (bytes.size() < count * size)
                return std::nullopt;
        }
        QList<quint32> values;
        values.reserve(count);
        for (qint64 i = 0; i < count; ++i)
            values.append(size == 2 ? u16(bytes.constData() + 2 * i)
                                    : u32(bytes.constData() + 4 * i));
        return values;
    }

    // The first value of an entry. An entry of another type gives nothing, just like a missing
    // one, so a caller's value_or default covers both.
    std::optional<quint32> value(quint16 tag) const
    {
        const std::optional<QList<quint32>> all = values(tag);
        if (!all || all->isEmpty())
            return std::nullopt;
        return all->first();
    }

    // The file's header, pointing at a directory at the offset.
    QByteArray headerTo(quint32 directoryAt) const
    {
        QByteArray header = m_header;
        put32(header.data() + 4, directoryAt);
        return header;
    }

    // This directory written at the offset, the entries given replaced by LONG values,
    // with the values that do not fit in an entry after it; no directory follows it.
    QByteArray writtenAt(quint32 at, const QMap<quint16, QList<quint32>> &replaced) const
    {
        // Replaced tags get a placeholder first, so that one the file lacks, such as RowsPerStrip,
        // is still counted and lands in its sorted place. The map's order gives the ascending tags
        // a TIFF directory needs.
        QMap<quint16, QByteArray> entries = m_entries;
        for (auto it = replaced.cbegin(); it != replaced.cend(); ++it)
            entries.insert(it.key(), QByteArray(12, '\0'));
        // Two bytes of count, 12 for each entry and four zero bytes for "no next directory".
        // Twelve entries take 2 + 144 + 4 = 150 bytes, so the longer values begin 150 bytes after
        // the directory's start.
        QByteArray directory(2 + 12 * entries.size() + 4, '\0');
        QByteArray values;
        const quint32 valuesAt = at + quint32(directory.size());
        put16(directory.data(), quint16(entries.size()));
        char *entry = directory.data() + 2;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it, entry += 12) {
            const auto replacement = replaced.constFind(it.key());
            if (replacement == replaced.cend()) {
                // An offset inside a copied entry stays valid because BandDevice leaves the file's
                // bytes at their old positions.
                std::memcpy(entry, it->constData(), 12);
                continue;
            }
            put16(entry, it.key());
            put16(entry + 2, LongType);
            put32(entry + 4, quint32(replacement->size()));
            // A single LONG must stand in the entry itself; a reader would not look for it at an
            // offset.
            if (replacement->size() == 1) {
                put32(entry + 8, replacement->first());
                continue;
            }
            put32(entry + 8, valuesAt + quint32(values.size()));
            for (quint32 value : *replacement) {
                char word[4];
                put32(word, value);
                values.append(word, 4);
            }
        }
        return directory + values;
    }

private:
    quint16 u16(const char *at) const
    {
        return m_little ? qFromLittleEndian<quint16>(at) : qFromBigEndian<quint16>(at);
    }
    quint32 u32(const char *at) const
    {
        return m_little ? qFromLittleEndian<quint32>(at) : qFromBigEndian<quint32>(at);
    }
    void put16(char *at, quint16 value) const
    {
        m_little ? qToLittleEndian(value, at) : qToBigEndian(value, at);
    }
    void put32(char *at, quint32 value) const
    {
        m_little ? qToLittleEndian(value, at) : qToBigEndian(value, at);
    }

    QIODevice *m_file = nullptr;
    QByteArray m_header;
    bool m_little = true;
    // Raw entries by tag, sorted.
    QMap<quint16, QByteArray> m_entries;
};

// The TIFF file as it stands, with its header pointing at a directory of one band that
// follows the file's end.
class BandDevice : public QIODevice
{
public:
    // Borrows the file, which must stay open while the band is read. The header should be as long
    // as the file's own, since it covers the file's first bytes.
    BandDevice(QIODevice *file, QByteArray header, qint64 directoryAt, QByteArray directory)
        : m_file(file),
          m_header(std::move(header)),
          m_directoryAt(directoryAt),
          m_directory(std::move(directory))
    {
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_directoryAt + m_directory.size(); }

protected:
    // Serves a read across four stretches: the replaced header, the file, zero padding and the
    // directory. For a file of 1001 bytes with the directory at 1002, byte 1001 reads as 0. When
    // the file fails part way, the bytes already gathered are returned, and -1 if there are none.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 fileSize = m_file->size();
        qint64 at = pos();
        qint64 done = 0;
        while (done < maxSize && at < size()) {
            qint64 length = 0;
            if (at < m_header.size()) {
                length = std::min(maxSize - done, m_header.size() - at);
                std::memcpy(data + done, m_header.constData() + at, length);
            } else if (at < fileSize) {
                // The file's position is shared with Directory and earlier bands, so it is set
                // before each read.
                if (!m_file->seek(at))
                    return done > 0 ? done : -1;
                length = m_file->read(data + done, std::min(maxSize - done, fileSize - at));
                if (length <= 0)
                    return done > 0 ? done : -1;
            } else if (at < m_directoryAt) {
                length = std::min(maxSize - done, m_directoryAt - at);
                std::memset(data + done, 0, length);
            } else {
                length = std::min(maxSize - done, size() - at);
                std::memcpy(data + done, m_directory.constData() + (at - m_directoryAt), length);
            }
            done += length;
            at += length;
        }
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_file;
    QByteArray m_header;
    qint64 m_directoryAt;
    QByteArray m_directory;
};

// The picture turned as its orientation tag says (the tag's values as in Exif), in the
// order Qt's readers turn it.
QImage turned(QImage picture, quint32 orientation)
{
    // The mirroring must come before the quarter turn: orientation 5 is a flip and then 90 degrees
    // clockwise, and the reverse order would give 7. Orientation 8 mirrors both ways and then
    // turns, 270 degrees in total. Values outside 2 to 8 leave the picture alone, and 5 to 8 swap
    // its width and height.
    const bool mirror = orientation == 2 || orientation == 3 || orientation == 7 || orientation == 8;
    const bool flip = orientation == 3 || orientation == 4 || orientation == 5 || orientation == 8;
    const bool quarter = orientation >= 5 && orientation <= 8;
    if (mirror || flip)
        picture = std::move(picture).mirrored(mirror, flip);
    if (quarter)
        picture = picture.transformed(QTransform().rotate(90));
    return picture;
}

} // namespace

// True for formats deeper than the 32-bit result, such as 64 bits a pixel, where decoding in one
// go would hold a much larger picture beside it.
bool readsInBands(QImage::Format decodes)
{
    return QImage::toPixelFormat(decodes).bitsPerPixel() > 32;
}

// Two kinds of failure: nullopt means the file does not suit band reading or needs no bands, while
// a null QImage means that memory ran out or a band could not be decoded. The size is the stored
// one, before the orientation is applied.
std::optional<QImage> read(QIODevice *file, QSize size, QImage::Format decodes)
{
    Directory directory;
    if (!directory.read(file) || size.isEmpty())
        return std::nullopt;
    const quint32 width = directory.value(ImageWidth).value_or(0);
    const quint32 length = directory.value(ImageLength).value_or(0);
    if (QSize(int(width), int(length)) != size)
        return std::nullopt;
    const quint32 samples = directory.value(SamplesPerPixel).value_or(1);
    // Separate planes keep a list of strips or tiles for each sample, which the band arithmetic
    // below does not cover.
    if (samples > 1 && directory.value(PlanarConfiguration).value_or(1) != 1)
        return std::nullopt;

    // The rows a band is cut at, and each band's directory entries from its first row.
    quint32 unitRows = 0;
    // The lambdas capture by value, so the offset and count lists outlive the branch that read
    // them. They rely on first being a multiple of unitRows.
    std::function<QMap<quint16, QList<quint32>>(quint32, quint32)> bandEntries;
    if (directory.has(TileOffsets)) {
        const quint32 tileWidth = directory.value(TileWidth).value_or(0);
        const quint32 tileLength = directory.value(TileLength).value_or(0);
        const std::optional<QList<quint32>> offsets = directory.values(TileOffsets);
        const std::optional<QList<quint32>> counts = directory.values(TileByteCounts);
        if (tileWidth == 0 || tileLength == 0 || tileWidth > width || !offsets || !counts)
            return std::nullopt;
        const quint32 across = (width + tileWidth - 1) / tileWidth;
        const quint32 down = (length + tileLength - 1) / tileLength;
        // The lists must match the grid exactly, or the slices below would pick wrong tiles. A
        // picture of 1000 x 600 in 256 x 256 tiles has 4 across and 3 down, so 12 offsets.
        if (qsizetype(across) * down != offsets->size() || offsets->size() != counts->size())
            return std::nullopt;
        unitRows = tileLength;
        bandEntries = [=](quint32 first, quint32 rows) {
            // Tiles are listed row by row: in that 1000 x 600 picture, a band from row 256 with
            // 344 rows starts at tile 4 and takes 2 * 4 = 8 tiles.
            const qsizetype from = qsizetype(first / tileLength) * across;
            const qsizetype tiles = qsizetype((rows + tileLength - 1) / tileLength) * across;
            return QMap<quint16, QList<quint32>> {{ImageLength, {rows}},
                                                   {TileOffsets, offsets->mid(from, tiles)},
                                                   {TileByteCounts, counts->mid(from, tiles)}};
        };
    } else {
        // A missing RowsPerStrip means one strip for the whole picture, and a larger value than
        // the length is cut down to it.
        const quint32 stripRows = std::min(directory.value(RowsPerStrip).value_or(length), length);
        const std::optional<QList<quint32>> offsets = directory.values(StripOffsets);
        const std::optional<QList<quint32>> counts = directory.values(StripByteCounts);
        if (stripRows == 0 || !offsets || !counts)
            return std::nullopt;
        const quint32 strips = (length + stripRows - 1) / stripRows;
        if (offsets->size() != strips || counts->size() != strips)
            return std::nullopt;
        // Uncompressed rows lie at a fixed distance from each other, so a band can start at any
        // row, even when the file is one single strip.
        if (directory.value(Compression).value_or(Uncompressed) == Uncompressed) {
            // Each row a strip of its own, where the row lies in its strip.
            const qint64 rowBytes
                    = (qint64(width) * samples * directory.value(BitsPerSample).value_or(1) + 7) / 8;
            // The row length is written as a LONG strip byte count, so it must fit in 32 bits.
            if (rowBytes > 0xffffffff)
                return std::nullopt;
            unitRows = 1;
            bandEntries = [=](quint32 first, quint32 rows) {
                QList<quint32> rowOffsets;
                rowOffsets.reserve(rows);
                // With 64 rows to a strip and 6000 bytes to a row, row 130 is row 2 of strip 2,
                // 12000 bytes after that strip's offset.
                for (quint32 y = first; y < first + rows; ++y)
                    rowOffsets.append(quint32((*offsets)[y / stripRows]
                                              + qint64(y % stripRows) * rowBytes));
                return QMap<quint16, QList<quint32>> {
                        {ImageLength, {rows}},
                        {RowsPerStrip, {1}},
                        {StripOffsets, rowOffsets},
                        {StripByteCounts, QList<quint32>(rows, quint32(rowBytes))}};
            };
        } else {
            // A compressed strip can be decoded from its start alone, so bands are cut where
            // strips begin and RowsPerStrip stays as the file has it.
            unitRows = stripRows;
            bandEntries = [=](quint32 first, quint32 rows) {
                const qsizetype from = first / stripRows;
                const qsizetype count = (rows + stripRows - 1) / stripRows;
                return QMap<quint16, QList<quint32>> {{ImageLength, {rows}},
                                                       {StripOffsets, offsets->mid(from, count)},
                                                       {StripByteCounts, counts->mid(from, count)}};
            };
        }
    }

    // The decoded row, not the stored one: 1000 pixels of 64 bits take 8000 bytes. Then 524 rows
    // fit in 4 MB, which with tiles 256 rows high gives bands of 512. A unit too big for the limit
    // is still taken whole, as one band.
    const qint64 rowBytes = qint64(width) * QImage::toPixelFormat(decodes).bitsPerPixel() / 8;
    const quint32 bandRows
            = std::max<qint64>(1, BandBytes / std::max<qint64>(1, rowBytes) / unitRows) * unitRows;
    if (bandRows >= length)
        return std::nullopt; // one band: the reader reads it as it is

    const bool alpha = QImage::toPixelFormat(decodes).alphaUsage() == QPixelFormat::UsesAlpha;
    QImage picture(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (picture.isNull())
        return QImage();
    // Rounded up to an even offset, where TIFF wants a directory to begin: 1001 becomes 1002, and
    // 1000 stays.
    const qint64 directoryAt = (file->size() + 1) & ~qint64(1);
    for (quint32 first = 0; first < length; first += bandRows) {
        // A band shorter than a tile would be refused: the last band takes the rows left.
        quint32 rows = std::min(bandRows, length - first);
        // With bands of 512, units of 256 and 1100 rows, the second band would leave 76 rows, so
        // it takes 588 instead.
        if (length - first - rows < unitRows)
            rows = length - first;
        BandDevice band(file, directory.headerTo(quint32(directoryAt)), directoryAt,
                        directory.writtenAt(quint32(directoryAt), bandEntries(first, rows)));
        // Unbuffered, so reads go straight to readData with no read-ahead kept by QIODevice.
        band.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QImageReader reader(&band, "tiff");
        // The copied directory still holds the orientation, and a band turned by itself would no
        // longer fit its rows; the whole picture is turned at the end.
        reader.setAutoTransform(false);
        QImage part;
        // The size check also keeps the row copies below within the band's pixels.
        if (!reader.read(&part) || part.size() != QSize(int(width), int(rows)))
            return QImage();
        // The same format and width give both pictures the same bytes per line, which lets whole
        // lines be copied.
        part.convertTo(picture.format());
        // A new QImage has no colour space or resolution from the file, so they are taken from the
        // first band.
        if (first == 0) {
            picture.setColorSpace(part.colorSpace());
            picture.setDotsPerMeterX(part.dotsPerMeterX());
            picture.setDotsPerMeterY(part.dotsPerMeterY());
        }
        for (quint32 y = 0; y < rows; ++y)
            std::memcpy(picture.scanLine(int(first + y)), part.constScanLine(int(y)),
                        size_t(picture.bytesPerLine()));
        // An enlarged band has reached the picture's end; another round would start at a row
        // already copied.
        if (rows > bandRows)
            break;
    }
    return turned(std::move(picture), directory.value(Orientation).value_or(1));
}

} // namespace PictureTiff
