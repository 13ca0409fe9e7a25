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

#include <QDir>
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

// The picture the user points to when the page's one is not found, or the map has none;
// empty when none is chosen.
QString askForPicture(QWidget *owner, ImgMap &map, const MapReading &reading)
{
    const QString question = reading.needsPicture
            ? QStringLiteral("This image map has no picture in the page.\n\nDo you want to "
                             "choose its picture with Open an Image?")
            : QStringLiteral("The picture of this image map cannot be found:\n%1\n\nDo you "
                             "want to look for it with Open an Image?")
                      .arg(reading.pictureSource);
    const int answer = platform().messageBox(owner, question, vbYesNo | vbQuestion,
                                             AppInfo::title());
    if (answer != vbYes)
        return QString();
    const FileDialogResult chosen
            = platform().openFileDialog(owner, DialogSupport::openImageRequest());
    map.enterProgramFolder();
    return chosen.cancelled ? QString() : chosen.path;
}

// The page takes the picture the user chose for its missing one (or for a map that had
// none): Insert writes its path relative to the document's folder where it lies below it,
// else as the editor writes a picture it opened. The note says what replaced what.
void takeChosenPicture(MapReading &reading, const QString &chosen, const QString &documentFolder)
{
    Map &taken = reading.description;
    QString written;
    if (!documentFolder.isEmpty()) {
        const QString relative = QDir(documentFolder).relativeFilePath(chosen);
        if (!relative.startsWith(QLatin1String("../")) && relative != QLatin1String("..")
            && !QDir::isAbsolutePath(relative))
            written = relative;
    }
    if (written.isEmpty()) {
        // As the editor writes a picture it opens: its name, or its file: address.
        taken.pictureFileName.clear();
        taken.pictureFileUrl.clear();
        taken.fileNameOnly = false;
        written = QDir::toNativeSeparators(chosen);
    } else {
        taken.pictureFileName = ImagePaths::ImageFileName(written);
        taken.fileNameOnly = !written.contains(u'/');
        taken.pictureFileUrl = taken.fileNameOnly ? QString() : written;
    }
    if (!reading.needsPicture)
        reading.notes.append(QStringLiteral("The page's picture \"%1\" was replaced by \"%2\".")
                                     .arg(reading.pictureSource, written));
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
    MapReading reading = *result.map;
    QString picture = reading.needsPicture
            ? QString()
            : foundPicture(reading.pictureSource, documentFolder);
    if (picture.isEmpty()) {
        picture = askForPicture(owner, map, reading);
        if (picture.isEmpty())
            return;
        takeChosenPicture(reading, picture, documentFolder);
    }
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
