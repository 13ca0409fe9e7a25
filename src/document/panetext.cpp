#include "document/panetext.h"

#include "document/documentpane.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// The longest change keptBy() compares with the text taken.
constexpr int LongestCompared = 1 << 16;

} // namespace

PaneText::PaneText(const QTextDocument *document)
    : document(document)
    , characters(document->characterCount())
{
    QString raw = document->toRawText();
    if (!DocumentPane::hasSegments(document)) {
        seen = DocumentPane::withLineBreaks(std::move(raw), QStringLiteral("\n"));
        return;
    }
    // The raw text separates blocks by one character; the separators in front of the
    // blocks that continue a line are left out.
    std::vector<int> cuts;
    for (QTextBlock block = document->begin().next(); block.isValid(); block = block.next()) {
        if (DocumentPane::startsSegment(block))
            cuts.push_back(block.position() - 1);
    }
    seen.reserve(raw.size() - qsizetype(cuts.size()));
    breaks.reserve(cuts.size());
    const QStringView all(raw);
    qsizetype from = 0;
    for (const int cut : cuts) {
        seen.append(all.mid(from, cut - from));
        breaks.push_back(int(seen.size()));
        from = cut + 1;
    }
    seen.append(all.mid(from));
    seen.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

bool PaneText::isOf(const QTextDocument *other) const
{
    return other && other == document && other->characterCount() == characters;
}

bool PaneText::keptBy(const QTextDocument *other, int position, int removed, int added) const
{
    // Comparing a long stretch costs as much as taking the text again.
    if (!isOf(other) || removed != added || added > LongestCompared)
        return false;
    const int from = offsetOf(position);
    const int to = offsetOf(position + added);
    return DocumentPane::textBetween(other, position, position + added, QStringLiteral("\n"))
            == QStringView(seen).mid(from, to - from);
}

int PaneText::startPosition(int offset) const
{
    return offset + int(std::upper_bound(breaks.begin(), breaks.end(), offset) - breaks.begin());
}

int PaneText::endPosition(int offset) const
{
    return offset + int(std::lower_bound(breaks.begin(), breaks.end(), offset) - breaks.begin());
}

int PaneText::offsetOf(int panePosition) const
{
    // Break j stands at pane position breaks[j] + j; count those in front of the position.
    int low = 0;
    int high = int(breaks.size());
    while (low < high) {
        const int mid = (low + high) / 2;
        if (breaks[std::size_t(mid)] + mid < panePosition)
            low = mid + 1;
        else
            high = mid;
    }
    return panePosition - low;
}
