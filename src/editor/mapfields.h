#pragma once

#include <QObject>

struct ImageMapEditorUi;
class MapDocument;
struct Map;

// The editor's fields of the map as views of the map document: the name, the sizes, the
// alternative text, border, spacing and alignment, the source choice and the output
// boxes, with the picture's own size captions and its file name in status panel 2.
// What the user types goes into the document at once; what changes in the document
// (a picture opened, a map read from a page) shows in the fields.
class MapFields : public QObject
{
    Q_OBJECT

public:
    MapFields(ImageMapEditorUi &ui, MapDocument &document, QObject *parent = nullptr);

    // The document takes the fields and captions as they are, with no picture and no
    // kept attributes: a new window starts the map with the values it shows.
    void takeFields();

private:
    // The document's map with the fields' values in place of its own.
    Map typed() const;
    void show();

    ImageMapEditorUi &ui;
    MapDocument &document;
    bool showing = false;
};
