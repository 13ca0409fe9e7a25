#pragma once

#include "model/areaselection.h"
#include "model/areatextproperty.h"
#include "model/maparea.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class ImgMap;
class LinkDialogHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The named controls of the Area Properties dialog, each with its name as objectName.
struct AreaPropertiesUi
{
    QComboBox *txtAreaLink = nullptr; // editable, with the saved URLs
    QPushButton *cmdAreaBrowse = nullptr;
    QComboBox *cmbAreaTarget = nullptr; // editable, with the frame targets
    // A box for each text of model/areatextproperty.h, in its order (txtAreaAlt ...).
    std::array<QLineEdit *, AreaTextCount> txtAreaTexts {};
    // The area's own properties; the default area has none of these.
    QCheckBox *chkAreaNoHref = nullptr;
    QLabel *lblAreaMessage = nullptr; // the mode's caption of its mouse-over box
    QLineEdit *txtAreaMessage = nullptr; // hidden in a mode without messages
    QPushButton *cmdAreaMessageBrowse = nullptr; // a mode whose message is a picture
    QLineEdit *txtAreaCoords = nullptr;
    QTableWidget *tblAreaAttributes = nullptr; // name, value
    QPushButton *cmdAreaAddAttribute = nullptr;
    QPushButton *cmdAreaRemoveAttribute = nullptr;

    QPushButton *cmdAreaOK = nullptr;
    QPushButton *cmdAreaCancel = nullptr;
    QPushButton *cmdAreaRemove = nullptr; // the default area's, while the map has one
};

// Area Properties: every property of one listed area (link, target, its texts, no link,
// the active mode's mouse-over datum, the coordinates as the area list writes them, and
// the attributes Kelvra keeps without modelling them), or of the map's default area (link,
// target and texts). OK makes every change one step of the editing history; Cancel, the
// close box and Escape change nothing. Coordinates and attributes that cannot be taken are
// named in a message and the dialog stays open.
//
// An attribute left as it was keeps the form the page wrote it in; an attribute renamed,
// given another value or added has none, so Insert writes it anew. Like the Link
// Properties dialog, each opening builds a fresh instance, released when it closes.
class AreaPropertiesDialog : public QDialog
{
public:
    // Area Properties...: the dialog for the listed area at index; nothing when there is none.
    static void openForArea(ImgMap &map, LinkDialogHost &host, int index);
    // The same for the selected areas: for several of them, what they share
    // (SharedAreaPropertiesDialog).
    static void openForAreas(ImgMap &map, LinkDialogHost &host, const AreaSelection &areas);
    // Default Area...: the dialog for the map's default area, a new one when it has none.
    static void openForDefault(ImgMap &map, LinkDialogHost &host);
    // The area list's double-click and Edit Data: the default area's row opens Default
    // Area...; everything else goes to the Link Properties dialog's openers (LinkDialogs).
    static void areaListDoubleClicked(ImgMap &map, LinkDialogHost &host);
    static void editAreaData(ImgMap &map, LinkDialogHost &host);

    AreaPropertiesUi ui;

private:
    // index -1: the map's default area.
    AreaPropertiesDialog(ImgMap &map, LinkDialogHost &host, int index);

    bool forDefaultArea() const { return index < 0; }
    void buildControls();
    void showArea(const MapArea &area);
    void addAttributeRow(const QString &name, const QString &value, int kept);
    // The attributes as typed, or nullopt after the message on the first that cannot be one.
    std::optional<KeptAttributes> typedAttributes();
    void browse(QLineEdit *box, bool picture);
    void confirm();
    void problem(const QString &text);

    ImgMap &map;
    LinkDialogHost &host;
    int index;
    MapArea shown;
    QString shownCoords;
};
