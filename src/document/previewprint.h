#pragma once

#include "formats/documentfile.h"

#include <QString>

class QWidget;

// Preview in the default browser and printing: the document's current text, saved or
// not, is written to a temporary copy that is handed to the shell with "Open" or
// "Print". Neither touches the document, its name or its modified state.
namespace PreviewPrint {

enum class TempKind { Print, Preview };

// What the commands need of the main window's document.
struct DocumentCopy
{
    QString text; // the pane's text with the document's own line break
    QString name; // panel 3: "New Document" or the document's path
    DocumentFile::Format format; // the encoding and line break the document is saved with
    QString programFolder; // holds the folder Temp for new documents, unless it is shared
};

// The temporary copy's path: <program folder>/Temp/Temp001.txt or .html for a new
// document (the user's own Temp where the program folder is shared, see UserFiles),
// otherwise, in the document's own folder, its file name up to the first "."
// followed by "_Temp.txt" or "_Temp.html" (/home/ann/my.site/index.htm gives
// /home/ann/my.site/index_Temp.html). A file name without any "." keeps all of itself
// before the suffix, so the copy never replaces the document.
QString tempCopyPath(TempKind kind, const QString &name, const QString &programFolder);

// Writes the temporary copy (a failure is shown with the system's description) and
// asks the shell to open or print it, also when writing failed. The copy is never
// written through a symbolic link, nor onto anything but a regular file of the user's
// own with no other name: when the path is taken by anything else the copy is made,
// exclusively, under a fresh name beside it, and that name goes to the shell.
void WriteTempCopy(TempKind kind, const DocumentCopy &document, QWidget *window);

// File > Print and the Print button.
void PrintDocument(const DocumentCopy &document, QWidget *window);
// Tools > Preview with Default Browser and the Preview button.
void PreviewDocument(const DocumentCopy &document, QWidget *window);

} // namespace PreviewPrint
