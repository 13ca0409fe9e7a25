#pragma once

#include <QString>

class DocumentInsertTarget;
class DocumentPane;
class ImgMap;
class QWidget;

// Insert > Edit Image Map...: the map at the document's caret goes back into the image
// map editor, its picture, mode, options and areas as they were, and its Insert then
// replaces the block it came from.
namespace EditImageMap {

// Reads the map at the pane's caret. With no map there (or one Kelvra cannot hold) it
// says why. The picture is looked for where its <IMG SRC> points (a "file:" address, an
// absolute path, a path relative to the document's folder); when it is not there, Kelvra
// says so and offers Open an Image to find it. Then the editor takes the map up.
void run(QWidget *owner, ImgMap &map, DocumentPane &pane, const QString &documentFolder,
         DocumentInsertTarget *target);

// Replaces the text `was` at Kelvra position begin by text, as one step of the pane's
// undo, the caret behind it; false, and nothing changed, when `was` is not there.
bool replaceBlock(DocumentPane &pane, int begin, const QString &was, const QString &text);

} // namespace EditImageMap
