/*
 * Keeps the editor's input fields and the document's map attributes in step, in both directions.
 * An edit in a field runs typed(), which lays the field values over a copy of the document's map,
 * and hands the result to setAttributes(). The attributesChanged signal runs show(), which fills
 * the fields from the document. The showing flag keeps that filling from being taken for typing.
 */
#include "editor/mapfields.h"

#include "editor/imagemapeditorui.h"
#include "model/mapdocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

void showText(QLineEdit *field, const QString &text)
{
    // Setting equal text would still move the cursor to the end, disturbing someone typing in the
    // middle of the field.
    if (field->text() != text)
        field->setText(text);
}

} // namespace

MapFields::MapFields(ImageMapEditorUi &ui, MapDocument &document, QObject *parent)
    : QObject(parent)
    , ui(ui)
    , document(document)
{
    const auto typedIn = [this] {
        // Filling one field emits its change signal while later ones still hold old values;
        // without this test, a new name would send the old width back to the document.
        if (!showing)
            this->document.setAttributes(typed());
    };
    for (QLineEdit *field : {ui.txtName, ui.txtImgWidth, ui.txtImgHeight, ui.txtAltDescript,
                             ui.txtBorder, ui.txtHorSp, ui.txtVertSp})
        connect(field, &QLineEdit::textChanged, this, typedIn);
    connect(ui.cmbAlign, &QComboBox::currentTextChanged, this, typedIn);
    for (QCheckBox *box : {ui.Check1, ui.chkModernHtml, ui.chkScaleMap})
        connect(box, &QCheckBox::toggled, this, typedIn);
    connect(&document, &MapDocument::attributesChanged, this, &MapFields::show);
}

void MapFields::takeFields()
{
    Map map = typed();
    // typed() leaves the picture captions at the document's values, so they are read from the
    // labels here.
    map.pictureWidth = ui.lblWidthPic->text();
    map.pictureHeight = ui.lblHeightPic->text();
    map.pictureFileName = ui.statusPanels[1]->text();
    // Nothing the window does not show comes from the map before it: no picture address
    // and none of the attributes a page gave the picture and the map it was read from.
    map.pictureFileUrl.clear();
    map.imageAttributes.clear();
    map.mapAttributes.clear();
    document.setAttributes(map);
}

Map MapFields::typed() const
{
    // Starting from the document's map preserves whatever has no input field.
    Map map = document.map();
    map.name = ui.txtName->text();
    map.imageWidth = ui.txtImgWidth->text();
    map.imageHeight = ui.txtImgHeight->text();
    map.altText = ui.txtAltDescript->text();
    map.border = ui.txtBorder->text();
    map.hSpace = ui.txtHorSp->text();
    map.vSpace = ui.txtVertSp->text();
    map.align = ui.cmbAlign->currentText();
    map.fileNameOnly = ui.Check1->isChecked();
    map.modernHtml = ui.chkModernHtml->isChecked();
    map.scaleMap = ui.chkScaleMap->isChecked();
    return map;
}

void MapFields::show()
{
    if (showing)
        return;
    showing = true;
    const Map &map = document.map();
    showText(ui.txtName, map.name);
    showText(ui.txtImgWidth, map.imageWidth);
    showText(ui.txtImgHeight, map.imageHeight);
    showText(ui.txtAltDescript, map.altText);
    showText(ui.txtBorder, map.border);
    showText(ui.txtHorSp, map.hSpace);
    showText(ui.txtVertSp, map.vSpace);
    if (ui.cmbAlign->currentText() != map.align)
        ui.cmbAlign->setCurrentText(map.align);
    ui.Check1->setChecked(map.fileNameOnly);
    ui.chkModernHtml->setChecked(map.modernHtml);
    ui.chkScaleMap->setChecked(map.scaleMap);
    ui.lblWidthPic->setText(map.pictureWidth);
    ui.lblHeightPic->setText(map.pictureHeight);
    ui.statusPanels[1]->setText(map.pictureFileName);
    showing = false;
}
