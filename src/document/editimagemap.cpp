/*
 * Takes the image map at the caret out of the document and into the editor, and later swaps the
 * edited text back in. run reads the pane's text once, and both the map's offsets and the block
 * handed to the editor refer to that snapshot. replaceBlock compares the block with what the pane
 * holds by then, so a document changed in between is not overwritten at a stale position.
 */
#include "document/editimagemap.h"

#include "codegen/mapreader.h"
#include "document/documentpane.h"
#include "editor/frmimagemap.h"
#include "model/imagepaths.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/dialogsupport.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QFileInfo>
#include <QPlainTextEdit>

using namespace Toolkit;

namespace EditImageMap {

namespace {

QString foundPicture(const QString &source, const QString &documentFolder)
{
    // The first candidate that is an existing file wins, so the order of pictureCandidates
    // decides; a folder of that name is passed over.
    for (const QString &candidate : ImagePaths::pictureCandidates(source, documentFolder)) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

// The picture the user points to when the page's one is not found; empty when none.
QString askForPicture(QWidget *owner, ImgMap &map, const QString &source)
{
    const int answer = platform().messageBox(
            owner,
            QStringLiteral("The picture of this image map cannot be found:\n%1\n\nDo you want to "
                           "look for it with Open an Image?")
                    .arg(source),
            vbYesNo | vbQuestion, AppInfo::title());
    if (answer != vbYes)
        return QString();
    const FileDialogResult chosen
            = platform().openFileDialog(owner, DialogSupport::openImageRequest());
    map.enterProgramFolder();
    return chosen.cancelled ? QString() : chosen.path;
}

} // namespace

void run(QWidget *owner, ImgMap &map, DocumentPane &pane, const QString &documentFolder,
         DocumentInsertTarget *target)
{
    const QString text = pane.text();
    const MapReadResult result = MapReader::readAt(text, pane.selStart());
    if (!result.map) {
        platform().messageBox(owner, result.problem, vbOKOnly | vbInformation, AppInfo::title());
        return;
    }
    const MapReading &reading = *result.map;
    QString picture = foundPicture(reading.pictureSource, documentFolder);
    if (picture.isEmpty())
        picture = askForPicture(owner, map, reading.pictureSource);
    // Answering No and cancelling the dialog both end here, before the editor is loaded, so giving
    // up leaves it untouched.
    if (picture.isEmpty())
        return;
    frmImageMap *editor = frmImageMap::LoadImageMap(owner, map, target);
    editor->takeUpMap(reading, text.mid(reading.begin, reading.end - reading.begin), picture);
}

bool replaceBlock(DocumentPane &pane, int begin, const QString &was, const QString &text)
{
    const QTextDocument *document = pane.edit()->document();
    // begin and was count a line break as two characters, CR LF, but a QTextDocument counts one:
    // "ab", CR LF, "cd" is 6 characters here and 5 document positions.
    const int from = DocumentPane::toPanePosition(document, begin);
    const int to = DocumentPane::toPanePosition(document, begin + int(was.size()));
    if (begin < 0 || begin + was.size() > pane.length()
        || DocumentPane::textBetween(document, from, to, QStringLiteral("\r\n")) != was)
        return false;
    pane.select(begin, int(was.size()));
    pane.setSelText(text);
    return true;
}

} // namespace EditImageMap
