#pragma once

#include "model/arearow.h"
#include "model/jsmode.h"
#include "platform/appinfo.h"

#include <QList>
#include <QString>

// Everything the generators read, taken from the editor at the moment of Insert:
// the fields exactly as typed (nothing trimmed), the picture's own size captions,
// the source choice with both sources, the area rows, the mode and the default.
struct MapDescription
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
    QList<AreaRow> rows; // the area list, rows 1 to n
    JSMode mode = JSMode::Disabled; // the active mode (Disabled when no flag is True)
    QString defaultContent; // DefaultContent
    bool modernHtml = false; // chkModernHtml "Modern HTML (HTML5)"
    bool scaleMap = false; // chkScaleMap "Scale with the picture" (modern output only)
    QString homePageAddress = AppInfo::homePageAddress();
};
