#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringMatcher>
#include <QStringView>

#include <functional>

// What the find bar looks for, and the looking: a text or a regular expression
// (QRegularExpression, lines ending at LF for ^ and $), in any case or in the case typed,
// anywhere or as a whole word only (neither a letter, a digit nor "_" on either side). It
// works on one text given whole, searched from an offset, never line by line, so a match
// may run over line breaks wherever the expression allows.
class DocumentSearch
{
public:
    struct Options
    {
        bool matchCase = false;
        bool wholeWords = false;
        bool regex = false;
        bool operator==(const Options &) const = default;
    };

    // A match: its start and length in the text searched; start -1 for none. A regular
    // expression's match keeps its captures for the replacement.
    struct Match
    {
        qsizetype start = -1;
        qsizetype length = 0;
        QRegularExpressionMatch captures;
        bool found() const { return start >= 0; }
        qsizetype end() const { return start + length; }
    };

    void setQuery(const QString &text, const Options &options);
    const QString &queryText() const { return query; }
    const Options &options() const { return chosen; }
    // Nothing to look for: the text is empty.
    bool isEmpty() const { return query.isEmpty(); }
    // An empty text or a regular expression that does not compile finds nothing.
    bool isValid() const { return !query.isEmpty() && error.isEmpty(); }
    // Why the regular expression does not compile, with where; empty when it does.
    QString errorText() const { return error; }

    // The first match starting at or after `from`.
    Match findForward(QStringView text, qsizetype from) const;
    // The last match starting before `before`.
    Match findBackward(QStringView text, qsizetype before) const;
    // Every match from `from` that ends by `to`, in order and none overlapping another,
    // each given to visit until it returns false. Empty matches of a regular expression
    // are given too.
    void forEachMatch(QStringView text, qsizetype from, qsizetype to,
                      const std::function<bool(const Match &)> &visit) const;

    // What replaces a match: the replacement text as typed, or for a regular expression
    // with \0 (the whole match) and \1 to \99 (its captures) taken from the match, \n a
    // line break, \t a tab and \\ a backslash. A backslash before anything else, or before
    // the number of a capture the expression lacks, stays as typed.
    QString replacement(const Match &match, const QString &typed) const;

private:
    QString query;
    Options chosen;
    QString error;
    // A text in its case is looked for as it is, which is fastest; anything else (a text in
    // any case, whole words, a regular expression) as an expression.
    bool literal = false;
    QStringMatcher matcher;
    QRegularExpression expression;
};
