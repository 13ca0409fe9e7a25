#pragma once

#include <QColor>
#include <QList>
#include <QStringView>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTimer>

#include <array>
#include <chrono>
#include <optional>
#include <vector>

class QPalette;
class QTextDocument;

// Colours the document pane's HTML: tags (the name with its brackets), attribute names and
// values, comments, character references and the content of script and style elements.
// It sets colours only, as formats of the blocks' layouts: the document's text, its
// character formats (the Font command's), its modified flag and its undo history stay as
// they are. A colour the Font command gave a character, other than the pane's own text
// colour, is shown as given.
//
// Highlighting is lazy. Whoever shows the document asks for the blocks it shows
// (highlightBlocks); the states at the ends of the blocks above them are brought up to date
// first, and those further down in idle time, a few milliseconds at a time. An edit of
// the blocks last asked for is coloured before the pane paints: a long block's as it
// happens, so that Qt lays it out once, a short one's right after, so that Qt repaints
// that block alone. A block longer than LongestHighlightedBlock characters keeps its
// state but is shown plain. The blocks' user states are not used (the main window keeps hashes of
// the text there): the states are held here, one entry a block, kept in step with the document's
// changes.
class HtmlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    static constexpr int LongestHighlightedBlock = 10000;

    enum class Kind : quint8 { Tag, AttributeName, AttributeValue, Comment, Entity, Script };
    static constexpr int KindCount = 6;

    // A run of one kind in a line: start and length in characters.
    struct Token
    {
        int start = 0;
        int length = 0;
        Kind kind = Kind::Tag;
        bool operator==(const Token &) const = default;
    };

    // Where the markup stands at the end of a line.
    enum class Context : quint8 {
        Text,
        Comment, // inside <!-- -->
        Declaration, // inside <!...> or <?...>
        Tag, // inside a tag, between attributes
        AfterName, // behind an attribute name, before a possible "="
        AfterEquals, // behind "=", before the value
        DoubleQuoted, // inside a value in double quotes
        SingleQuoted, // inside a value in single quotes
        RawText, // inside the content of a script or style element
    };
    // The element whose start tag is read (in the tag contexts) or whose content is read
    // (RawText): its content is script or style, not markup.
    enum class RawElement : quint8 { None, Script, Style };

    struct State
    {
        Context context = Context::Text;
        RawElement element = RawElement::None;
        bool operator==(const State &) const = default;
        quint8 packed() const { return quint8(quint8(context) | quint8(element) << 4); }
        static State unpacked(quint8 code) { return {Context(code & 0x0f), RawElement(code >> 4)}; }
    };

    // The tokens of one line that starts in state `in`; *out, if given, gets the state at
    // its end. A pure function of the line and the state.
    static QList<Token> tokenize(QStringView line, State in, State *out = nullptr);
    // The state at the end of a line that starts in state `in`.
    static State endState(QStringView line, State in);

    // The colour of each kind, and the pane's own text colour.
    struct Colours
    {
        QColor text;
        std::array<QColor, KindCount> kinds;
        QColor of(Kind kind) const { return kinds[std::size_t(kind)]; }
        bool operator==(const Colours &) const = default;
    };
    // Dark colours on a light base, light colours on a dark one.
    static Colours coloursFor(const QPalette &palette);

    explicit HtmlHighlighter(QTextDocument *document);
    ~HtmlHighlighter() override;
    // The highlighter of a document, or nullptr.
    static HtmlHighlighter *of(const QTextDocument *document);

    bool isEnabled() const { return enabled; }
    // Off, the document is shown plain: each block as it is next asked for.
    void setEnabled(bool on);
    const Colours &colours() const { return shown; }
    void setColours(const Colours &colours);

    // Highlights the blocks from first to last, bringing the states of the blocks above
    // them up to date first.
    void highlightBlocks(const QTextBlock &first, const QTextBlock &last);
    // Whether a block is shown as it should be now: coloured as it reads, or plain while
    // highlighting is off.
    bool isUpToDate(const QTextBlock &block) const;
    // The state at the end of a block, if it is up to date (the blocks above it too).
    std::optional<State> stateAfter(const QTextBlock &block) const;
    // Brings the states further down up to date for about `budget`; true once all are.
    bool catchUp(std::chrono::milliseconds budget);
    // The number of leading blocks whose states are up to date.
    int statesUpToDate() const { return frontier; }

    // While held, changes of the document are not followed one by one (a whole text
    // going in, in pieces); when released, every block is read again as it is asked for.
    // `text`, if given, is the document's text as it went in, its blocks separated by LF:
    // the states are read from it, several times faster than block by block from the
    // document, until the document next changes.
    void hold();
    void release(const QString &text = QString());

signals:
    // The document changed, or the colours or the switch: the shown blocks want
    // highlighting.
    void highlightingWanted();

protected:
    void highlightBlock(const QString &text) override;

private:
    struct BlockInfo
    {
        quint8 in = 0; // packed state at the block's start
        quint8 end = 0; // packed state at its end
        bool known = false; // end follows from the text and `in`
        bool formatted = false; // the layout's formats are those of the text and `in`
    };

    void contentsChange(int position, int removed, int added);
    // Colours the blocks from number from to number to, states first; inChange: in the
    // middle of a change of the document's text.
    void colourBlocks(int from, int to, bool inChange = false);
    // Whether the blocks from number from to number to are a few short ones, quicker to
    // lay out twice than to colour in the middle of their change (see contentsChange).
    bool onlyShortBlocks(int from, int to) const;
    static constexpr int LongestShortBlock = 1000;
    static constexpr int ShortBlockRun = 8;
    void resetAll();
    void keepInStep();
    // Keeps the chain (chainFrom) true across a change of the blocks from number first to
    // number oldLast, which now are `grown` more.
    void keepChain(int first, int oldLast, int grown);
    bool advance(int count, std::chrono::steady_clock::time_point deadline);
    void forgetFormats();
    void idleStep();
    void scheduleIdle();
    // Colours the blocks last asked for once the events now waiting are handled.
    void queueShownBlocks();

    // The text of block n, from the text given at release while it is the document's.
    QStringView blockText(int n);

    std::vector<BlockInfo> blocks;
    int frontier = 0;
    // Blocks from chainFrom up to chainTo that were up to date before an edit in front of
    // them: each block's state is known and begins as the one before it ends. Once the
    // reading reaches the first of them in the state it begins in, all are up to date
    // again, without their being looked at one by one.
    int chainFrom = 0;
    int chainTo = 0;
    // The blocks last asked for, as far as the changes since tell.
    int shownFirst = -1;
    int shownLast = -1;
    bool enabled = true;
    int holds = 0;
    bool passing = false;
    State passIn;
    Colours shown;
    std::array<QTextCharFormat, KindCount> formats;
    QTimer idle;
    // The idle reading waits until then: IdleDelay after the last change.
    std::chrono::steady_clock::time_point idleAfter;
    bool shownQueued = false;
    // The text given at release, while it is the document's (loadedIsText).
    QString loaded;
    bool loadedIsText = false;
    // The block blockText read last: its number, and its end in `loaded` or its text.
    int readNumber = -1;
    qsizetype readEnd = 0;
    QTextBlock readBlock;
    QString readText;
};
