#include "document/htmlhighlighter.h"

#include "document/htmllinescan.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

using HtmlLineScan::scan;
using Kind = HtmlHighlighter::Kind;
using Context = HtmlHighlighter::Context;
using RawElement = HtmlHighlighter::RawElement;
using State = HtmlHighlighter::State;
using Clock = std::chrono::steady_clock;

// How long the document has to be left alone before the states further down are read,
// and how long each step of that reading takes at most.
constexpr std::chrono::milliseconds IdleDelay {100};
constexpr std::chrono::milliseconds IdleStep {2};

QColor colour(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

} // namespace

QList<HtmlHighlighter::Token> HtmlHighlighter::tokenize(QStringView line, State in, State *out)
{
    QList<Token> tokens;
    const State end = scan(line, in, [&tokens](int start, int length, Kind kind) {
        tokens.append({start, length, kind});
    });
    if (out)
        *out = end;
    return tokens;
}

HtmlHighlighter::State HtmlHighlighter::endState(QStringView line, State in)
{
    return scan(line, in, [](int, int, Kind) {});
}

HtmlHighlighter::Colours HtmlHighlighter::coloursFor(const QPalette &palette)
{
    Colours colours;
    colours.text = palette.color(QPalette::Text);
    // Order: tag, attribute name, attribute value, comment, reference, script.
    if (palette.color(QPalette::Base).lightness() < 128) {
        colours.kinds = {colour(0x7cacf8), colour(0xf0a070), colour(0x9ad27c),
                         colour(0x9a9a9a), colour(0xd89af0), colour(0xe0c468)};
    } else {
        colours.kinds = {colour(0x1a3fa8), colour(0xa33a12), colour(0x1d7a1d),
                         colour(0x5e5e5e), colour(0x8a2a9a), colour(0x7a5200)};
    }
    return colours;
}

HtmlHighlighter::HtmlHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
    // QSyntaxHighlighter reads every change as it happens and a whole document once it is
    // set, which on a large document takes seconds: here blocks are read as they are
    // asked for. The whole-document reading it has planned for a document that is not
    // empty is done at once, with nothing to colour.
    disconnect(document, &QTextDocument::contentsChange, this, nullptr);
    if (!document->isEmpty())
        rehighlight();
    connect(document, &QTextDocument::contentsChange, this, &HtmlHighlighter::contentsChange);
    blocks.resize(document->blockCount());
    idle.setSingleShot(true);
    connect(&idle, &QTimer::timeout, this, &HtmlHighlighter::idleStep);
    setColours(coloursFor(QGuiApplication::palette()));
}

HtmlHighlighter::~HtmlHighlighter()
{
    // QSyntaxHighlighter takes its formats out of a document that lives on, a change of it
    // that this part of the highlighter, gone by then, must not follow.
    if (QTextDocument *shown = document())
        disconnect(shown, nullptr, this, nullptr);
}

HtmlHighlighter *HtmlHighlighter::of(const QTextDocument *document)
{
    return document ? document->findChild<HtmlHighlighter *>(QString(), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

void HtmlHighlighter::setEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    forgetFormats();
    if (enabled) {
        scheduleIdle();
    } else {
        idle.stop();
        loaded.clear();
        loadedIsText = false;
        readBlock = QTextBlock();
    }
    emit highlightingWanted();
}

void HtmlHighlighter::setColours(const Colours &colours)
{
    if (colours == shown)
        return;
    shown = colours;
    for (int kind = 0; kind < KindCount; ++kind) {
        QTextCharFormat format;
        format.setForeground(shown.kinds[std::size_t(kind)]);
        formats[std::size_t(kind)] = format;
    }
    forgetFormats();
    emit highlightingWanted();
}

void HtmlHighlighter::forgetFormats()
{
    for (BlockInfo &info : blocks)
        info.formatted = false;
}

void HtmlHighlighter::resetAll()
{
    blocks.assign(std::size_t(document()->blockCount()), BlockInfo());
    frontier = 0;
    chainFrom = chainTo = 0;
    shownFirst = shownLast = -1;
}

void HtmlHighlighter::keepInStep()
{
    if (blocks.size() != std::size_t(document()->blockCount()))
        resetAll();
}

void HtmlHighlighter::contentsChange(int position, int, int added)
{
    if (holds > 0)
        return;
    // Freeing the text given at release takes milliseconds on a large document: that is
    // left to idle time.
    loadedIsText = false;
    readBlock = QTextBlock();
    const QTextDocument *doc = document();
    const int last = doc->characterCount() - 1;
    const int first = doc->findBlock(std::clamp(position, 0, last)).blockNumber();
    const int lastChanged = doc->findBlock(std::clamp(position + added, 0, last)).blockNumber();
    // The blocks from first to lastChanged are new or changed; they stand where
    // first..oldLast stood. The blocks behind them are the ones behind those.
    const int oldLast = lastChanged - (doc->blockCount() - int(blocks.size()));
    if (first < 0 || lastChanged < first || oldLast < first || oldLast >= int(blocks.size())) {
        resetAll();
    } else {
        const auto at = blocks.begin() + first;
        const int now = lastChanged - first + 1;
        const int before = oldLast - first + 1;
        keepChain(first, oldLast, now - before);
        if (now > before)
            blocks.insert(at, std::size_t(now - before), BlockInfo());
        else if (now < before)
            blocks.erase(at, at + (before - now));
        std::fill_n(blocks.begin() + first, now, BlockInfo());
        frontier = std::min(frontier, first);
        // An edit of long blocks last shown is coloured now, before Qt lays the blocks out
        // for it: otherwise they would be laid out twice, once with the old colours. That
        // makes Qt lay out and repaint the whole pane, though: an edit of a few short
        // blocks, quick to lay out again, is coloured once the change is through, before
        // the pane paints, and repaints those blocks alone.
        if (oldLast < shownFirst) {
            shownFirst += now - before;
            shownLast += now - before;
        } else if (first <= shownLast && !onlyShortBlocks(first, lastChanged)) {
            colourBlocks(std::max(first, shownFirst), std::min(shownLast, int(blocks.size()) - 1),
                         true);
        } else if (now == before && first >= shownFirst && lastChanged <= shownLast) {
            // Short blocks shown changed in place: the blocks shown are the same, and
            // they are coloured here once the change is through, before the pane
            // paints, without the pane looking for the blocks it shows again.
            queueShownBlocks();
            scheduleIdle();
            return;
        }
    }
    scheduleIdle();
    emit highlightingWanted();
}

void HtmlHighlighter::queueShownBlocks()
{
    if (shownQueued)
        return;
    shownQueued = true;
    // A posted call comes before the repaint that the pane posts for the change, which
    // waits at a lower priority.
    QMetaObject::invokeMethod(
            this,
            [this] {
                shownQueued = false;
                if (holds == 0 && shownFirst >= 0 && shownFirst < int(blocks.size()))
                    colourBlocks(shownFirst, std::min(shownLast, int(blocks.size()) - 1));
            },
            Qt::QueuedConnection);
}

void HtmlHighlighter::hold()
{
    ++holds;
    idle.stop();
    loaded.clear();
    loadedIsText = false;
    readBlock = QTextBlock();
}

void HtmlHighlighter::release(const QString &text)
{
    if (holds == 0 || --holds > 0)
        return;
    resetAll();
    readBlock = QTextBlock();
    loaded = enabled ? text : QString();
    loadedIsText = !loaded.isEmpty();
    scheduleIdle();
    emit highlightingWanted();
}

QStringView HtmlHighlighter::blockText(int n)
{
    const bool next = readBlock.isValid() && n == readNumber + 1;
    readNumber = n;
    readBlock = next ? readBlock.next() : document()->findBlockByNumber(n);
    if (loadedIsText) {
        const qsizetype start = next ? readEnd + 1 : readBlock.position();
        qsizetype end = start <= loaded.size() ? loaded.indexOf(QLatin1Char('\n'), start) : -1;
        if (end < 0)
            end = loaded.size();
        // Each block of the given text is as long as the document's; if not, it is not
        // the document's text after all.
        if (start <= loaded.size() && end - start == readBlock.length() - 1) {
            readEnd = end;
            return QStringView(loaded).sliced(start, end - start);
        }
        loadedIsText = false;
    }
    readText = readBlock.text();
    return readText;
}

void HtmlHighlighter::keepChain(int first, int oldLast, int grown)
{
    // In the numbers before the change; what was up to date of the chain.
    int from = std::max(chainFrom, frontier);
    int to = chainTo;
    if (frontier > oldLast + 1) {
        // The blocks behind the change were up to date: a chain of their own, nearer.
        from = oldLast + 1;
        to = frontier;
    } else if (from < to && to > first) {
        if (from > oldLast) {
            // Wholly behind the change: it moves with the blocks.
        } else if (from < first) {
            to = first; // its part in front of the change
        } else {
            from = oldLast + 1; // its part behind it
        }
    }
    if (from > oldLast) {
        from += grown;
        to += grown;
    }
    if (from >= to)
        from = to = 0;
    chainFrom = from;
    chainTo = to;
}

bool HtmlHighlighter::advance(int count, Clock::time_point deadline)
{
    int skipped = 0;
    bool done = true;
    while (frontier < count) {
        const quint8 in = frontier == 0 ? State().packed() : blocks[frontier - 1].end;
        BlockInfo &info = blocks[std::size_t(frontier)];
        if (info.known && info.in == in) {
            if (frontier == chainFrom && chainFrom < chainTo) {
                // The chain reached in the state it began in: all of it is up to date.
                frontier = chainTo;
                chainFrom = chainTo = 0;
                continue;
            }
            ++frontier;
            if (++skipped % 4096 == 0 && Clock::now() >= deadline) {
                done = false;
                break;
            }
            continue;
        }
        if (info.in != in)
            info.formatted = false;
        info.in = in;
        info.end = endState(blockText(frontier), State::unpacked(in)).packed();
        info.known = true;
        // The rest of the chain is a chain still; its first block is looked at next.
        if (frontier == chainFrom)
            ++chainFrom;
        ++frontier;
        if (frontier < count && Clock::now() >= deadline) {
            done = false;
            break;
        }
    }
    readText.clear();
    return done;
}

bool HtmlHighlighter::catchUp(std::chrono::milliseconds budget)
{
    keepInStep();
    return advance(int(blocks.size()), Clock::now() + budget);
}

void HtmlHighlighter::idleStep()
{
    if (!enabled || holds > 0)
        return;
    // Changed again since the wait began: the wait runs on from the last change.
    if (const Clock::time_point now = Clock::now(); now < idleAfter) {
        idle.start(std::chrono::ceil<std::chrono::milliseconds>(idleAfter - now));
        return;
    }
    if (!loadedIsText)
        loaded.clear();
    if (!catchUp(IdleStep)) {
        idle.start(0);
        return;
    }
    // Every state is read: the text given at release is no longer needed.
    loaded.clear();
    loadedIsText = false;
}

void HtmlHighlighter::scheduleIdle()
{
    if (!enabled || holds > 0 || (std::size_t(frontier) >= blocks.size() && loaded.isEmpty()))
        return;
    // Each key of a run moves the end of the wait on; the timer is set once, at its start.
    idleAfter = Clock::now() + IdleDelay;
    if (!idle.isActive())
        idle.start(IdleDelay);
}

void HtmlHighlighter::highlightBlocks(const QTextBlock &first, const QTextBlock &last)
{
    if (!first.isValid() || first.document() != document() || holds > 0)
        return;
    keepInStep();
    shownFirst = first.blockNumber();
    shownLast = std::max(shownFirst, last.isValid() ? last.blockNumber() : shownFirst);
    colourBlocks(shownFirst, shownLast);
}

void HtmlHighlighter::colourBlocks(int from, int to, bool inChange)
{
    if (from < 0 || from > to)
        return;
    if (enabled)
        advance(to + 1, Clock::time_point::max());
    // Qt takes new colours for a block for a change of the blocks behind it too, and asks
    // to repaint the whole pane: outside a change of the text, the layout's requests are
    // held and the blocks coloured repainted alone. Colours change no block's size.
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    std::vector<QTextBlock> coloured;
    {
        const QSignalBlocker quiet(inChange ? nullptr : layout);
        passing = true;
        QTextBlock block = document()->findBlockByNumber(from);
        for (int n = from; n <= to && block.isValid(); ++n, block = block.next()) {
            BlockInfo &info = blocks[std::size_t(n)];
            if (info.formatted)
                continue;
            if (enabled && block.length() - 1 <= LongestHighlightedBlock) {
                passIn = State::unpacked(info.in);
                rehighlightBlock(block);
                coloured.push_back(block);
            } else if (QTextLayout *shown = block.layout(); !shown->formats().isEmpty()) {
                shown->clearFormats();
                document()->markContentsDirty(block.position(), block.length());
                coloured.push_back(block);
            }
            info.formatted = true;
        }
        passing = false;
    }
    if (!inChange && layout) {
        for (const QTextBlock &block : coloured)
            emit layout->updateBlock(block);
    }
    scheduleIdle();
}

bool HtmlHighlighter::onlyShortBlocks(int from, int to) const
{
    if (to - from >= ShortBlockRun)
        return false;
    QTextBlock block = document()->findBlockByNumber(from);
    for (int n = from; n <= to && block.isValid(); ++n, block = block.next()) {
        if (block.length() - 1 > LongestShortBlock)
            return false;
    }
    return true;
}

void HtmlHighlighter::highlightBlock(const QString &text)
{
    // Only when asked by highlightBlocks, with the state the block starts in.
    if (!passing || !enabled)
        return;
    scan(text, passIn, [this](int start, int length, Kind kind) {
        setFormat(start, length, formats[std::size_t(kind)]);
    });
    // A colour the Font command gave stays.
    const QTextBlock block = currentBlock();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat own = fragment.charFormat();
        if (own.hasProperty(QTextFormat::ForegroundBrush) && own.foreground().color() != shown.text)
            setFormat(fragment.position() - block.position(), fragment.length(), QTextCharFormat());
    }
}

bool HtmlHighlighter::isUpToDate(const QTextBlock &block) const
{
    const int n = block.isValid() && block.document() == document() ? block.blockNumber() : -1;
    return n >= 0 && std::size_t(n) < blocks.size() && blocks[std::size_t(n)].formatted
            && (!enabled || n < frontier);
}

std::optional<HtmlHighlighter::State> HtmlHighlighter::stateAfter(const QTextBlock &block) const
{
    const int n = block.isValid() && block.document() == document() ? block.blockNumber() : -1;
    if (n < 0 || n >= frontier || blocks.size() != std::size_t(document()->blockCount()))
        return std::nullopt;
    return State::unpacked(blocks[std::size_t(n)].end);
}
