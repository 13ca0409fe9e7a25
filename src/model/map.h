#pragma once

#include "model/jsmode.h"
#include "model/keptattribute.h"
#include "model/maparea.h"
#include "platform/appinfo.h"

#include <QList>
#include <QString>

#include <optional>

// One image map: the picture, the map's attributes, its mode and default, the output
// options and the linked areas. The generators write it and the reader makes it:
// the fields exactly as typed (nothing trimmed), the picture's own size captions,
// the source choice with both sources, the linked areas, the mode and the default.
struct Map
{
    QString name; // txtName
    QString imageWidth; // txtImgWidth
    QString imageHeight; // txtImgHeight
    QString pictureWidth; // lblWidthPic: the picture's own width
    QString pictureHeight; // lblHeightPic
    QString altText; // txtAltDescript
    QString border; // txtBorder
    QString hSpace; // txtHorSp
    QString vSpace; // txtVertSp
    QString align; // cmbAlign text
    bool fileNameOnly = false; // Check1 "Insert Image File Name Only"
    QString pictureFileName; // status panel 2
    QString pictureFileUrl; // the editor's picture URL
    QList<MapArea> areas; // the linked areas in list order: row k of the area list is area k
    JSMode mode = JSMode::Disabled; // the active mode (Disabled when no flag is True)
    QString defaultContent; // DefaultContent
    bool modernHtml = false; // chkModernHtml "Modern HTML (HTML5)"
    bool scaleMap = false; // chkScaleMap "Scale with the picture" (modern output only)
    // The area used where no other is hit (shape default): its link, target and texts
    // (model/areatextproperty.h); its shape and points mean nothing. None when the map has
    // none.
    std::optional<MapArea> defaultArea;
    // What the picture's and the map's tags held that Kelvra does not model.
    KeptAttributes imageAttributes;
    KeptAttributes mapAttributes;
    QString homePageAddress = AppInfo::homePageAddress();

    bool operator==(const Map &) const = default;
};
