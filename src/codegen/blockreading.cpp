/*
 * Turns a map's written texts back into plain ones, with the two flags choosing the reading and
 * the quote character choosing among the escapes of attributes.
 */
#include "codegen/blockreading.h"

#include "codegen/htmlentities.h"
#include "codegen/quoting.h"

QString BlockReading::value(const Attribute &attribute) const
{
    if (!kelvra)
        return HtmlEntities::decoded(attribute.value, HtmlEntities::Place::Attribute);
    // A single-quoted value is taken as written even in an escaped block.
    if (!escaped || attribute.quote == u'\'')
        return attribute.value.toString();
    return attribute.quote == u'"' ? Quoting::fromAttribute(attribute.value)
                                   : Quoting::fromBareAttribute(attribute.value);
}

QString BlockReading::handlerValue(const Attribute *attribute) const
{
    if (!attribute)
        return QString();
    return kelvra ? attribute->value.toString()
                  : HtmlEntities::decoded(attribute->value, HtmlEntities::Place::Attribute);
}

QString BlockReading::handlerString(const QString &written) const
{
    // Meant for a string cut out of what handlerValue() returned; outside Kelvra's blocks that is
    // decoded already and must not be unescaped again.
    return kelvra && escaped ? Quoting::fromHandlerString(written) : written;
}

QString BlockReading::scriptString(const QString &written) const
{
    return escaped ? Quoting::fromScriptString(written) : written;
}

QString BlockReading::textAreaText(const QString &written) const
{
    return escaped ? Quoting::fromTextAreaText(written) : written;
}
