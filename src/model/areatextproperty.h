#pragma once

#include "model/maparea.h"

#include <QString>
#include <QStringView>

#include <iterator>

// One plain text of an area that the generated code writes as an attribute of its AREA
// tag, with every name it goes by: the clipboard's JSON key, the attribute in the
// classic blocks and in today's HTML (the reader's, in any case), and the Area
// Properties dialog's box with its caption. A text left empty is not written.
struct AreaTextProperty
{
    QStringView key; // model/areajson.h
    QStringView classicName; // "ALT"
    QStringView name; // "alt"
    QStringView label; // the dialog's caption of the box, with its mnemonic
    QStringView boxName; // the box's objectName
    QString MapArea::*member;
};

// The texts, in the order the classic blocks write them and the dialog shows them. Each
// writer, the reader, the clipboard and the Area Properties dialog take them from here;
// where a text has a rule of its own, it is kept beside the writer or reader it concerns
// (the alt text every modern area has, a text that is where the mode keeps its message).
inline constexpr AreaTextProperty AreaTextProperties[] = {
        {u"alt", u"ALT", u"alt", u"&Alternative text:", u"txtAreaAlt", &MapArea::alt},
        {u"title", u"TITLE", u"title", u"T&itle:", u"txtAreaTitle", &MapArea::title},
};

inline constexpr std::size_t AreaTextCount = std::size(AreaTextProperties);

// The text written as that attribute of today's HTML (in any case); none for another name.
inline const AreaTextProperty *areaTextNamed(QStringView name)
{
    for (const AreaTextProperty &text : AreaTextProperties) {
        if (text.name.compare(name, Qt::CaseInsensitive) == 0)
            return &text;
    }
    return nullptr;
}

// Room for an area's texts as written, before any escapes.
inline qsizetype areaTextsSize(const MapArea &area)
{
    qsizetype size = 0;
    for (const AreaTextProperty &text : AreaTextProperties)
        size += (area.*text.member).size();
    return size;
}
