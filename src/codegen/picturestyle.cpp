#include "codegen/picturestyle.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

// A length as typed: the whole number the block wrote as "Npx", else the text itself.
QString typedLength(QStringView css)
{
    if (css.size() > 2 && css.endsWith(u"px")) {
        const QStringView number = css.chopped(2);
        if (std::all_of(number.begin(), number.end(),
                        [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }))
            return number.toString();
    }
    return css.toString();
}

// A typed size as a CSS length: a whole number counts in pixels, anything else is
// written as typed.
QString cssLength(const QString &typed)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    return number.match(typed).hasMatch() ? typed + QStringLiteral("px") : typed;
}

// The old ALIGN values as CSS: LEFT and RIGHT float the picture, the others align it
// in its line.
QString cssAlign(const QString &align)
{
    const QString value = align.toLower();
    if (value == u"left" || value == u"right")
        return QStringLiteral("float:") + value;
    if (value == u"absmiddle")
        return QStringLiteral("vertical-align:middle");
    if (value == u"absbottom")
        return QStringLiteral("vertical-align:bottom");
    if (value == u"texttop")
        return QStringLiteral("vertical-align:text-top");
    return QStringLiteral("vertical-align:") + value;
}

} // namespace

QString PictureStyle::toStyle() const
{
    QStringList rules;
    if (!border.isEmpty())
        rules << QStringLiteral("border:") + cssLength(border) + QStringLiteral(" solid");
    if (!hSpace.isEmpty()) {
        const QString space = cssLength(hSpace);
        rules << QStringLiteral("margin-left:") + space << QStringLiteral("margin-right:") + space;
    }
    if (!vSpace.isEmpty()) {
        const QString space = cssLength(vSpace);
        rules << QStringLiteral("margin-top:") + space << QStringLiteral("margin-bottom:") + space;
    }
    if (!align.isEmpty())
        rules << cssAlign(align);
    if (scales)
        rules << QStringLiteral("max-width:100%") << QStringLiteral("height:auto");
    return rules.join(u';');
}

std::optional<PictureStyle::Leading> PictureStyle::leading(QStringView style, bool scales)
{
    // The longest start that is wholly Kelvra's, ending at a ";" (a typed length may hold
    // one, so each is tried) or at the style's end; a style's ";"s are few.
    constexpr int MostTried = 32;
    std::optional<Leading> best;
    qsizetype at = style.indexOf(u';');
    for (int tried = 0; tried < MostTried && at >= 0; ++tried, at = style.indexOf(u';', at + 1)) {
        if (const std::optional<PictureStyle> read = fromStyle(style.first(at));
            read && (scales || !read->scales))
            best = Leading {*read, style.sliced(at + 1).toString()};
    }
    if (const std::optional<PictureStyle> read = fromStyle(style);
        read && (scales || !read->scales))
        best = Leading {*read, QString()};
    return best;
}

std::optional<PictureStyle> PictureStyle::fromStyle(QStringView style)
{
    static constexpr QStringView RuleNames[]
            = {u"border:", u"margin-left:",    u"margin-right:", u"margin-top:", u"margin-bottom:",
               u"float:",  u"vertical-align:", u"max-width:",    u"height:"};
    QList<QStringView> rules;
    qsizetype from = 0;
    for (qsizetype at = style.indexOf(u';'); at >= 0; at = style.indexOf(u';', at + 1)) {
        const QStringView rest = style.sliced(at + 1);
        if (std::any_of(std::begin(RuleNames), std::end(RuleNames),
                        [rest](QStringView name) { return rest.startsWith(name); })) {
            rules.append(style.sliced(from, at - from));
            from = at + 1;
        }
    }
    rules.append(style.sliced(from));

    PictureStyle read;
    qsizetype next = 0;
    const auto has = [&](qsizetype i, QStringView name) {
        return i < rules.size() && rules.at(i).startsWith(name);
    };
    const auto ruleAt = [&](qsizetype i, QStringView name) {
        return has(i, name) ? rules.at(i).sliced(name.size()) : QStringView();
    };
    if (has(next, u"border:") && rules.at(next).endsWith(u" solid")) {
        read.border = typedLength(ruleAt(next, u"border:").chopped(6));
        ++next;
    }
    for (const auto &[first, second, into] :
         {std::tuple {u"margin-left:", u"margin-right:", &read.hSpace},
          std::tuple {u"margin-top:", u"margin-bottom:", &read.vSpace}}) {
        if (has(next, first) && has(next + 1, second)
            && ruleAt(next, first) == ruleAt(next + 1, second)) {
            *into = typedLength(ruleAt(next, first));
            next += 2;
        }
    }
    if (has(next, u"float:")) {
        const QStringView side = ruleAt(next, u"float:");
        if (side != u"left" && side != u"right")
            return std::nullopt;
        read.align = side.toString().toUpper();
        ++next;
    } else if (has(next, u"vertical-align:")) {
        // The old ALIGN names of the CSS values; any other value was written as typed.
        const QStringView value = ruleAt(next, u"vertical-align:");
        read.align = value == u"text-top" ? QStringLiteral("TEXTTOP")
                : value == u"top" || value == u"middle" || value == u"baseline"
                        || value == u"bottom"
                ? value.toString().toUpper()
                : value.toString();
        ++next;
    }
    if (has(next, u"max-width:") && ruleAt(next, u"max-width:") == u"100%"
        && has(next + 1, u"height:") && ruleAt(next + 1, u"height:") == u"auto") {
        read.scales = true;
        next += 2;
    }
    // Only the form Kelvra writes is Kelvra's.
    if (next == 0 || next != rules.size() || read.toStyle() != style)
        return std::nullopt;
    return read;
}
