/*
 * Finds the matches of one query in a text and builds what replaces them. setQuery comes first and
 * picks one of two ways: a plain text in its exact case goes through a string matcher, everything
 * else through a compiled expression. The searches find nothing while the query is empty or does
 * not compile. An expression's match refers to the searched text, so that text must stay in place
 * and unchanged until replacement() has used the match.
 */
#include "document/documentsearch.h"

#include <algorithm>

namespace {

// The wrapper that makes an expression match whole words only: neither a letter, a digit
// nor "_" on either side. Its group takes no number.
const QString WordStart = QStringLiteral("(?<![\\w])(?:");
// The group keeps an alternation inside the wrapper: for a|b both checks apply to a as well as to
// b.
const QString WordEnd = QStringLiteral(")(?![\\w])");

// How far before the offset a backward search of an expression first looks; it looks four
// times as far each time it finds nothing.
constexpr qsizetype BackwardWindow = 4096;

} // namespace

void DocumentSearch::setQuery(const QString &text, const Options &options)
{
    query = text;
    chosen = options;
    error.clear();
    expression = QRegularExpression();
    literal = !chosen.regex && chosen.matchCase && !chosen.wholeWords;
    if (query.isEmpty())
        return;
    if (literal) {
        matcher.setPattern(query);
        matcher.setCaseSensitivity(Qt::CaseSensitive);
        return;
    }
    QRegularExpression::PatternOptions patternOptions
            = QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!chosen.matchCase)
        patternOptions |= QRegularExpression::CaseInsensitiveOption;
    const QString pattern = chosen.regex ? query : QRegularExpression::escape(query);
    expression = QRegularExpression(chosen.wholeWords ? WordStart + pattern + WordEnd : pattern,
                                    patternOptions);
    if (!expression.isValid()) {
        // The error offset counts the wrapper put before the query, so that is taken off and the
        // rest kept within the query: offset 14 less the wrapper's 12 characters gives 2, shown
        // 1-based as 3.
        const qsizetype at
                = expression.patternErrorOffset() - (chosen.wholeWords ? WordStart.size() : 0);
        error = QStringLiteral("%1 at %2")
                        .arg(expression.errorString())
                        .arg(std::clamp<qsizetype>(at, 0, query.size()) + 1);
        return;
    }
    expression.optimize();
}

DocumentSearch::Match DocumentSearch::findForward(QStringView text, qsizetype from) const
{
    // An offset equal to the text's size is allowed, since an expression such as $ can match empty
    // there.
    if (!isValid() || from < 0 || from > text.size())
        return {};
    if (literal) {
        const qsizetype at = matcher.indexIn(text, from);
        return at < 0 ? Match() : Match {at, query.size(), {}};
    }
    QRegularExpressionMatch found = expression.match(text, from);
    if (!found.hasMatch())
        return {};
    return {found.capturedStart(), found.capturedLength(), found};
}

DocumentSearch::Match DocumentSearch::findBackward(QStringView text, qsizetype before) const
{
    // One past the size is the highest useful bound: it still admits an empty match at the very
    // end.
    before = std::min(before, text.size() + 1);
    if (!isValid() || before <= 0)
        return {};
    if (literal) {
        const qsizetype at = text.lastIndexOf(query, before - 1, Qt::CaseSensitive);
        return at < 0 ? Match() : Match {at, query.size(), {}};
    }
    // An expression is searched forward only: from ever further back, the last match that
    // starts before the offset.
    for (qsizetype window = BackwardWindow;; window *= 4) {
        // With the offset at 10000 the first search starts at 5904; if it finds nothing, the next
        // window of 16384 reaches back to 0, and the loop ends there whether or not something is
        // found.
        const qsizetype start = std::max<qsizetype>(0, before - window);
        Match last;
        // The range runs to the end of the text, so that a match may start before the offset and
        // end behind it.
        forEachMatch(text, start, text.size(), [&](const Match &match) {
            if (match.start >= before)
                return false;
            last = match;
            return true;
        });
        if (last.found() || start == 0)
            return last;
    }
}

void DocumentSearch::forEachMatch(QStringView text, qsizetype from, qsizetype to,
                                  const std::function<bool(const Match &)> &visit) const
{
    to = std::min(to, text.size());
    if (!isValid() || from < 0 || from > to)
        return;
    if (literal) {
        // Each search resumes behind the last match: aa in aaaa is found at 0 and 2, not at 1.
        for (qsizetype at = matcher.indexIn(text, from); at >= 0 && at + query.size() <= to;
             at = matcher.indexIn(text, at + query.size())) {
            if (!visit({at, query.size(), {}}))
                return;
        }
        return;
    }
    QRegularExpressionMatchIterator matches = expression.globalMatch(text, from);
    while (matches.hasNext()) {
        QRegularExpressionMatch match = matches.next();
        if (match.capturedEnd() > to)
            return;
        if (!visit({match.capturedStart(), match.capturedLength(), match}))
            return;
    }
}

QString DocumentSearch::replacement(const Match &match, const QString &typed) const
{
    if (!chosen.regex || !typed.contains(u'\\'))
        return typed;
    const int groups = expression.captureCount();
    QString result;
    result.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c != u'\\' || i + 1 == typed.size()) {
            result.append(c);
            continue;
        }
        const QChar next = typed[i + 1];
        if (next.isDigit() && next.unicode() < 128) {
            int number = next.digitValue();
            qsizetype used = 1;
            // A second digit counts only if the expression has that many captures: with 3 of them
            // \12 is capture 1 followed by a 2, with 12 it is capture 12.
            if (i + 2 < typed.size() && typed[i + 2].isDigit() && typed[i + 2].unicode() < 128
                && number * 10 + typed[i + 2].digitValue() <= groups) {
                number = number * 10 + typed[i + 2].digitValue();
                used = 2;
            }
            if (number > groups) {
                // Only the backslash is appended here; the digit follows as an ordinary character
                // in the next round.
                result.append(c);
                continue;
            }
            result.append(match.captures.capturedView(number));
            i += used;
        } else if (next == u'n') {
            result.append(u'\n');
            ++i;
        } else if (next == u't') {
            result.append(u'\t');
            ++i;
        } else if (next == u'\\') {
            result.append(u'\\');
            ++i;
        } else {
            result.append(c);
        }
    }
    return result;
}
