#pragma once

#include <QtGlobal>

class ImgMap;
class LinkDialogHost;

// The openers of the editor's modal dialogs. The editor window calls only these.
namespace LinkDialogs {

// A figure has just been stored (a rectangle or circle in Figures, or a finished polygon
// in CurPolygon): opens frmIMLink in new-link use. For a rectangle or circle the dialog
// caption and status panel 1 follow the active mode and Frame1 reads "Link Properties";
// a polygon keeps the dialog's own captions and shows "Link a drawn area !".
void openNewLink(ImgMap &map, LinkDialogHost &host, qint16 figType);

// The area list's double-click: nothing on an empty list, the replace use for the
// selected row, otherwise "To edit already set data, double click on an Item !".
void areaListDoubleClicked(ImgMap &map, LinkDialogHost &host);

// EditAreaData (Edit > Edit Data..., toolbar button 12): the replace use for the
// selected row, otherwise "To edit already set data, select an Item in the Image Map
// Preview Box !".
void EditAreaData(ImgMap &map, LinkDialogHost &host);

} // namespace LinkDialogs
