#pragma once

#include "codegen/htmlsyntax.h"
#include "document/htmlhighlighter.h"

#include <QStringView>

// How the document pane's highlighter reads one line of HTML: scan() tells each token
// (start, length, kind) in order and returns the state at the line's end. Kept apart from
// the highlighter so that the reading of the markup and the keeping of the document's
// states read each on its own; scan() is a template so that each caller's sink is inlined.
namespace HtmlLineScan {

using Kind = HtmlHighlighter::Kind;
using Context = HtmlHighlighter::Context;
using RawElement = HtmlHighlighter::RawElement;
using State = HtmlHighlighter::State;

using HtmlSyntax::isAsciiDigit;
using HtmlSyntax::isAsciiLetter;
using HtmlSyntax::isHexDigit;
using HtmlSyntax::isSpace;

// The end of the character reference whose "&" stands at `at` ("&amp;", "&#39;",
// "&#x2014;"), or `at` where there is none: a reference ends with ";".
inline qsizetype referenceEnd(QStringView line, qsizetype at)
{
    const qsizetype size = line.size();
    qsizetype end = at + 1;
    if (end < size && line[end] == u'#') {
        ++end;
        const bool hex = end < size && (line[end] == u'x' || line[end] == u'X');
        if (hex)
            ++end;
        const qsizetype digits = end;
        while (end < size && (hex ? isHexDigit(line[end]) : isAsciiDigit(line[end])))
            ++end;
        if (end == digits)
            return at;
    } else {
        if (end == size || !isAsciiLetter(line[end]))
            return at;
        while (end < size && (isAsciiLetter(line[end]) || isAsciiDigit(line[end])))
            ++end;
    }
    return end < size && line[end] == u';' ? end + 1 : at;
}

// Of HTML's raw-text elements, the pane shows the content of script and style as such;
// a text area's or a title's content is shown as markup.
inline RawElement rawElementNamed(QStringView name)
{
    switch (HtmlSyntax::rawTextElement(name)) {
    case HtmlSyntax::RawTextElement::Script:
        return RawElement::Script;
    case HtmlSyntax::RawTextElement::Style:
        return RawElement::Style;
    default:
        return RawElement::None;
    }
}

inline HtmlSyntax::RawTextElement rawTextElementOf(RawElement element)
{
    return element == RawElement::Style ? HtmlSyntax::RawTextElement::Style
                                        : HtmlSyntax::RawTextElement::Script;
}

// Reads one line from state `state` and tells `sink` each token (start, length, kind)
// in order; returns the state at the line's end. Every character is looked at a bounded
// number of times.
//
// Inside a tag, the blanks behind a part and the "=" behind an attribute name join that
// part, and parts of one kind that meet are one token: a tag reads as few runs of one
// colour as it has parts. Qt lays out and paints each run on its own, which on a long
// line of tags costs more than the highlighting itself.
template<typename Sink>
State scan(QStringView line, State state, Sink sink)
{
    const qsizetype size = line.size();
    qsizetype i = 0;
    // Where the token of a context that may run over lines began: the line's start for a
    // context carried over from the line before.
    qsizetype tokenStart = 0;
    // The token read last, held back so that what follows may join it.
    struct
    {
        qsizetype start = 0;
        qsizetype end = 0;
        Kind kind = Kind::Tag;
        bool held = false;
    } last;
    const auto flush = [&] {
        if (last.held)
            sink(int(last.start), int(last.end - last.start), last.kind);
        last.held = false;
    };
    const auto token = [&](qsizetype start, qsizetype length, Kind kind) {
        if (length <= 0)
            return;
        if (last.held && last.kind == kind && last.end == start) {
            last.end += length;
            return;
        }
        flush();
        last = {start, start + length, kind, true};
    };
    // The characters up to `to` join the token before them, if it ends where they start.
    const auto join = [&](qsizetype from, qsizetype to) {
        if (last.held && last.end == from)
            last.end = to;
    };

    while (i < size) {
        switch (state.context) {
        case Context::Text: {
            while (i < size && line[i] != u'<' && line[i] != u'&')
                ++i;
            if (i == size)
                break;
            if (line[i] == u'&') {
                const qsizetype end = referenceEnd(line, i);
                token(i, end - i, Kind::Entity);
                i = end > i ? end : i + 1;
                break;
            }
            const QStringView rest = line.sliced(i);
            const bool closing = rest.size() > 2 && rest[1] == u'/' && isAsciiLetter(rest[2]);
            if (rest.startsWith(u"<!--")) {
                state.context = Context::Comment;
                tokenStart = i;
                i += 4;
            } else if (rest.size() > 1 && (rest[1] == u'!' || rest[1] == u'?')) {
                state.context = Context::Declaration;
                tokenStart = i;
                i += 2;
            } else if (closing || (rest.size() > 1 && isAsciiLetter(rest[1]))) {
                const qsizetype nameStart = i + (closing ? 2 : 1);
                qsizetype nameEnd = nameStart;
                while (nameEnd < size && !isSpace(line[nameEnd]) && line[nameEnd] != u'/'
                       && line[nameEnd] != u'>')
                    ++nameEnd;
                token(i, nameEnd - i, Kind::Tag);
                state.context = Context::Tag;
                state.element = closing
                        ? RawElement::None
                        : rawElementNamed(line.sliced(nameStart, nameEnd - nameStart));
                i = nameEnd;
            } else {
                ++i; // a "<" that opens nothing, as in "a < b"
            }
            break;
        }
        case Context::Comment: {
            const qsizetype close = line.indexOf(u"-->", i);
            if (close < 0) {
                i = size;
                break;
            }
            i = close + 3;
            token(tokenStart, i - tokenStart, Kind::Comment);
            state.context = Context::Text;
            break;
        }
        case Context::Declaration: {
            const qsizetype close = line.indexOf(u'>', i);
            if (close < 0) {
                i = size;
                break;
            }
            i = close + 1;
            token(tokenStart, i - tokenStart, Kind::Tag);
            state.context = Context::Text;
            break;
        }
        case Context::Tag:
        case Context::AfterName:
        case Context::AfterEquals: {
            const qsizetype blanks = i;
            while (i < size && isSpace(line[i]))
                ++i;
            join(blanks, i);
            if (i == size)
                break;
            const QChar c = line[i];
            if (c == u'>') {
                token(i, 1, Kind::Tag);
                ++i;
                tokenStart = i;
                state.context
                        = state.element == RawElement::None ? Context::Text : Context::RawText;
            } else if (state.context == Context::AfterEquals) {
                if (c == u'"' || c == u'\'') {
                    state.context = c == u'"' ? Context::DoubleQuoted : Context::SingleQuoted;
                    tokenStart = i;
                    ++i;
                } else {
                    qsizetype end = i;
                    while (end < size && !isSpace(line[end]) && line[end] != u'>')
                        ++end;
                    token(i, end - i, Kind::AttributeValue);
                    state.context = Context::Tag;
                    i = end;
                }
            } else if (c == u'/' && i + 1 < size && line[i + 1] == u'>') {
                token(i, 2, Kind::Tag);
                i += 2;
                state = State();
            } else if (c == u'=') {
                if (state.context == Context::AfterName)
                    join(i, i + 1);
                state.context = Context::AfterEquals;
                ++i;
            } else if (c == u'/') {
                state.context = Context::Tag;
                ++i;
            } else {
                qsizetype end = i;
                while (end < size && !isSpace(line[end]) && line[end] != u'=' && line[end] != u'>'
                       && line[end] != u'/')
                    ++end;
                token(i, end - i, Kind::AttributeName);
                state.context = Context::AfterName;
                i = end;
            }
            break;
        }
        case Context::DoubleQuoted:
        case Context::SingleQuoted: {
            const QChar quote = state.context == Context::DoubleQuoted ? u'"' : u'\'';
            const qsizetype close = line.indexOf(quote, i);
            if (close < 0) {
                i = size;
                break;
            }
            i = close + 1;
            token(tokenStart, i - tokenStart, Kind::AttributeValue);
            state.context = Context::Tag;
            break;
        }
        case Context::RawText: {
            const HtmlSyntax::RawTextElement element = rawTextElementOf(state.element);
            const qsizetype at = HtmlSyntax::rawTextEnd(line, i, element);
            if (at < 0) {
                i = size;
                break;
            }
            token(tokenStart, at - tokenStart, Kind::Script);
            const qsizetype nameEnd = at + HtmlSyntax::endTagOpening(element).size();
            token(at, nameEnd - at, Kind::Tag);
            state = {Context::Tag, RawElement::None};
            i = nameEnd;
            break;
        }
        }
    }
    // What is still open runs on to the end of the line.
    switch (state.context) {
    case Context::Comment:
        token(tokenStart, size - tokenStart, Kind::Comment);
        break;
    case Context::Declaration:
        token(tokenStart, size - tokenStart, Kind::Tag);
        break;
    case Context::DoubleQuoted:
    case Context::SingleQuoted:
        token(tokenStart, size - tokenStart, Kind::AttributeValue);
        break;
    case Context::RawText:
        token(tokenStart, size - tokenStart, Kind::Script);
        break;
    default:
        break;
    }
    flush();
    return state;
}

} // namespace HtmlLineScan
