#pragma once

#include <QString>

class AreaEditing;
class AreaListModel;
class QWidget;

// What the Link Properties and JavaScript options dialogs reach in the image map
// editor window: its area list with the editing history, the first status panel and the
// selected row.
// frmImageMap implements it; tests may use a small host of their own.
class LinkDialogHost
{
public:
    virtual ~LinkDialogHost() = default;
    virtual QWidget *hostWindow() = 0;
    virtual AreaListModel &areaList() = 0;
    // The editing of the listed areas: the steps the dialogs take go through it.
    virtual AreaEditing &areaEditing() = 0;
    // Status panel 1 of the editor.
    virtual QString statusText() const = 0;
    virtual void setStatusText(const QString &text) = 0;
    // Status panel 1 from the checked Tools item: "Drawing Mode - Rectangle !" (5),
    // "Drawing Mode - Circle !" (6), "Drawing Mode - Line, draw Polygons !" (7),
    // otherwise "Creating Mode !".
    virtual void restoreToolStatusText() = 0;
    // The 1-based position of the list's current item when it is also selected; 0 otherwise.
    virtual int selectedAreaRow() const = 0;
};
