#include "codegen/quoting.h"

#include <optional>

namespace Quoting {

namespace {

// The white space that ends a tag's name, a bare value or an end tag's name.
bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

bool startsWithAt(QStringView text, qsizetype at, QStringView word)
{
    return text.mid(at).startsWith(word, Qt::CaseInsensitive);
}

// name (in any case) at `at`, followed by what ends a tag's name: white space, "/" or
// ">". At the end of the text the next character is the block's own, never one of those.
bool tagNameAt(QStringView text, qsizetype at, QStringView name)
{
    if (!startsWithAt(text, at, name))
        return false;
    const qsizetype after = at + name.size();
    return after < text.size()
            && (isHtmlSpace(text[after]) || text[after] == u'/' || text[after] == u'>');
}

// Copies text into a string as soon as the first change is due, so a text needing none is
// returned without building anything new.
class Rewrite
{
public:
    explicit Rewrite(QStringView text)
        : text(text)
    { }

    // Replaces text[at, at + length) by replacement.
    void replace(qsizetype at, qsizetype length, QStringView replacement)
    {
        if (!out) {
            out.emplace();
            out->reserve(text.size() + 16);
        }
        out->append(text.mid(copied, at - copied));
        out->append(replacement);
        copied = at + length;
    }

    QString take()
    {
        if (!out)
            return text.toString();
        out->append(text.mid(copied));
        return std::move(*out);
    }

private:
    QStringView text;
    std::optional<QString> out;
    qsizetype copied = 0;
};

// A character reference at `at` as the HTML tokenizer reads it inside an attribute value,
// for the few characters that end a script string: its length and the character, or
// nothing. Numeric references need no ";"; the named ones count only with it.
struct Reference
{
    qsizetype length = 0;
    char16_t character = 0;
};

std::optional<Reference> stringEndingReference(QStringView text, qsizetype at)
{
    if (text[at] != u'&' || at + 1 >= text.size())
        return std::nullopt;
    static const struct
    {
        QStringView name;
        char16_t character;
    } named[] = {{u"&apos;", u'\''}, {u"&bsol;", u'\\'}, {u"&NewLine;", u'\n'}};
    for (const auto &entry : named) {
        if (text.mid(at).startsWith(entry.name))
            return Reference {entry.name.size(), entry.character};
    }
    if (text[at + 1] != u'#')
        return std::nullopt;
    qsizetype pos = at + 2;
    const bool hex = pos < text.size() && (text[pos] == u'x' || text[pos] == u'X');
    if (hex)
        ++pos;
    const qsizetype digitsStart = pos;
    quint32 value = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        if (value <= 0x10FFFF) // beyond it the reference is U+FFFD, whatever follows
            value = value * (hex ? 16 : 10) + quint32(digit);
    }
    if (pos == digitsStart)
        return std::nullopt;
    if (pos < text.size() && text[pos] == u';')
        ++pos;
    switch (value) {
    case 0x27:
    case 0x5C:
    case 0x0A:
    case 0x0D:
        return Reference {pos - at, char16_t(value)};
    default:
        return std::nullopt;
    }
}

QStringView scriptEscape(char16_t c)
{
    switch (c) {
    case u'\'':
        return u"\\'";
    case u'"':
        return u"\\\"";
    case u'\\':
        return u"\\\\";
    case u'\n':
        return u"\\n";
    case u'\r':
        return u"\\r";
    default:
        return {};
    }
}

// Undoes the backslash escapes of a script string that `quote` (the string's quote) and
// the writers use; a backslash before anything else stays with what follows it.
QString fromScriptEscapes(QStringView written, char16_t quote, bool lessThan)
{
    Rewrite out(written);
    for (qsizetype at = 0; at + 1 < written.size(); ++at) {
        if (written[at] != u'\\')
            continue;
        const QChar next = written[at + 1];
        if (next == u'\\' || next == QChar(quote))
            out.replace(at, 2, written.mid(at + 1, 1));
        else if (next == u'n')
            out.replace(at, 2, u"\n");
        else if (next == u'r')
            out.replace(at, 2, u"\r");
        else if (lessThan && written.mid(at).startsWith(u"\\x3C"))
            out.replace(at, 4, u"<");
        else
            continue;
        ++at;
        if (lessThan && next == u'x')
            at += 2;
    }
    return out.take();
}

} // namespace

QString attribute(QStringView text)
{
    Rewrite out(text);
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'"')
            out.replace(at, 1, u"&quot;");
    }
    return out.take();
}

QString fromAttribute(QStringView written)
{
    return written.toString().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

QString bareAttribute(QStringView text)
{
    // An empty bare value would take the next attribute as its value.
    if (text.isEmpty())
        return QStringLiteral("\"\"");
    Rewrite out(text);
    for (qsizetype at = 0; at < text.size(); ++at) {
        switch (text[at].unicode()) {
        case u' ':
            out.replace(at, 1, u"&#32;");
            break;
        case u'\t':
            out.replace(at, 1, u"&#9;");
            break;
        case u'\n':
            out.replace(at, 1, u"&#10;");
            break;
        case u'\f':
            out.replace(at, 1, u"&#12;");
            break;
        case u'\r':
            out.replace(at, 1, u"&#13;");
            break;
        case u'>':
            out.replace(at, 1, u"&gt;");
            break;
        case u'"':
            if (at == 0)
                out.replace(at, 1, u"&quot;");
            break;
        case u'\'':
            if (at == 0)
                out.replace(at, 1, u"&#39;");
            break;
        default:
            break;
        }
    }
    return out.take();
}

QString fromBareAttribute(QStringView written)
{
    if (written == u"\"\"")
        return QString();
    QString text = written.toString();
    if (text.startsWith(u"&quot;"))
        text.replace(0, 6, u'"');
    else if (text.startsWith(u"&#39;"))
        text.replace(0, 5, u'\'');
    text.replace(QStringLiteral("&#32;"), QStringLiteral(" "))
            .replace(QStringLiteral("&#9;"), QStringLiteral("\t"))
            .replace(QStringLiteral("&#10;"), QStringLiteral("\n"));
    text.replace(QStringLiteral("&#12;"), QStringLiteral("\f"))
            .replace(QStringLiteral("&#13;"), QStringLiteral("\r"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return text;
}

QString handlerString(QStringView text)
{
    Rewrite out(text);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c == u'"') {
            out.replace(at, 1, u"&quot;");
        } else if (c == u'\'' || c == u'\\' || c == u'\n' || c == u'\r') {
            out.replace(at, 1, scriptEscape(c));
        } else if (c == u'&') {
            if (const std::optional<Reference> reference = stringEndingReference(text, at)) {
                out.replace(at, reference->length, scriptEscape(reference->character));
                at += reference->length - 1;
            }
        }
    }
    return out.take();
}

QString fromHandlerString(QStringView written)
{
    return fromScriptEscapes(fromAttribute(written), u'\'', false);
}

QString scriptString(QStringView text)
{
    Rewrite out(text);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c == u'"' || c == u'\\' || c == u'\n' || c == u'\r')
            out.replace(at, 1, scriptEscape(c));
        else if (c == u'<'
                 && (tagNameAt(text, at + 1, u"/script") || tagNameAt(text, at + 1, u"script")))
            out.replace(at, 1, u"\\x3C");
    }
    return out.take();
}

QString fromScriptString(QStringView written)
{
    return fromScriptEscapes(written, u'"', true);
}

QString textAreaText(QStringView text)
{
    Rewrite out(text);
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'<' && tagNameAt(text, at + 1, u"/textarea"))
            out.replace(at, 1, u"&lt;");
    }
    return out.take();
}

QString fromTextAreaText(QStringView written)
{
    Rewrite out(written);
    for (qsizetype at = 0; at < written.size(); ++at) {
        // "&lt;" read as the "<" it stands for.
        if (written.mid(at).startsWith(u"&lt;") && tagNameAt(written, at + 4, u"/textarea"))
            out.replace(at, 4, u"<");
    }
    return out.take();
}

} // namespace Quoting
