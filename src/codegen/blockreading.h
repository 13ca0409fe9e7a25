#pragma once

#include "codegen/htmltokenizer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The pieces of a Kelvra block its areas' texts come from, as written.
struct BlockScript
{
    std::optional<QString> homePage; // the second comment line's address
    QHash<int, QString> images; // switching images: imageKon.src
    std::optional<QString> originalImage; // origimage.src
    std::optional<HtmlTokenizer::Attribute> defaultImage; // the default picture's SRC
    QHash<int, QString> tips; // TAreaTips[K]
    std::optional<QString> textAreaContent;
    bool scales = false; // the modern script scales the map with the picture
    std::optional<QString> mapName; // the modern script's mapName
};

// How the texts of the map being read are read back: a map Kelvra did not write has its
// references decoded; today's blocks have the escapes of each text's place undone
// (codegen/quoting.h); older blocks' texts are taken as written.
struct BlockReading
{
    using Attribute = HtmlTokenizer::Attribute;

    const BlockScript &script;
    bool kelvra = false;
    bool escaped = false;

    // An attribute's text.
    QString value(const Attribute &attribute) const;
    // A handler attribute as its forms are matched: Kelvra's as written, its strings then
    // read by handlerString().
    QString handlerValue(const Attribute *attribute) const;
    QString handlerString(const QString &written) const;
    QString scriptString(const QString &written) const;
    QString textAreaText(const QString &written) const;
};

// One area's texts as one mode reads them; in a standard map each mode reads the area
// into a record of its own, and the map's mode keeps its record.
struct ClassicAreaTexts
{
    QString message;
    // The attributes the reading took (handlers, the attribute of the message); the area
    // keeps every other attribute it does not model as its own. In a standard map they
    // are the mode's only for an area they gave a message.
    QList<const HtmlTokenizer::Attribute *> kept;
};
