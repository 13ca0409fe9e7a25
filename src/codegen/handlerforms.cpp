/*
 * Recognizes handler texts by patterns that are each built once, on first use, and shared by
 * reference. All are anchored at both ends and are case-sensitive, so "ON('image1')" matches none.
 */
#include "codegen/handlerforms.h"

namespace HandlerForms {

// The capture is greedy and may span lines: it runs to the last quote that still lets the rest
// match, so window.status='it's' gives it's.
const QRegularExpression &status()
{
    static const QRegularExpression form(
            QStringLiteral(
                    R"re(^\s*window\.status\s*=\s*'(.*)'\s*;?\s*(?:return\s+true\s*;?\s*)?$)re"),
            QRegularExpression::DotMatchesEverythingOption);
    return form;
}

// on('image12') captures 12, with no limit on the number of digits.
const QRegularExpression &switchOn()
{
    static const QRegularExpression form(
            QStringLiteral(R"re(^\s*on\s*\(\s*'image(\d+)'\s*\)\s*;?\s*$)re"));
    return form;
}

const QRegularExpression &switchOff()
{
    static const QRegularExpression form(
            QStringLiteral(R"re(^\s*off\s*\(\s*'origimage'\s*\)\s*;?\s*$)re"));
    return form;
}

const QRegularExpression &writeTip()
{
    static const QRegularExpression form(QStringLiteral(
            R"re(^\s*writeTip\s*\(\s*(\d+)\s*\)\s*;?\s*(?:return\s+true\s*;?\s*)?$)re"));
    return form;
}

const QRegularExpression &showTip()
{
    static const QRegularExpression form(
            QStringLiteral(R"re(^\s*showtip\s*\(\s*this\s*,\s*event\s*,\s*'(.*)'\s*\)\s*;?\s*$)re"),
            QRegularExpression::DotMatchesEverythingOption);
    return form;
}

const QRegularExpression &hideTip()
{
    static const QRegularExpression form(QStringLiteral(R"re(^\s*hidetip\s*\(\s*\)\s*;?\s*$)re"));
    return form;
}

// The caller picks the group: 1 holds the string or number, while switchOff() and hideTip() have
// none.
std::optional<QRegularExpressionMatch> captures(const QRegularExpression &form, const QString &text)
{
    QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match;
}

} // namespace HandlerForms
