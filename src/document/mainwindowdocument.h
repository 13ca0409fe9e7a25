#pragma once

#include "document/documentpane.h"
#include "formats/documentfile.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class ImgMap;
class QLabel;
class QTextDocument;
class QWidget;

// The life cycle of the main window's one document: its text in the pane, its name in
// status panel 3 ("New Document" until it is saved or opened), DocModified and the file
// format it is written in. New, Open, Save, Save As and the prompt that protects unsaved
// changes live here; the window's commands call them.
//
// DocModified follows changes of the text only. A change that keeps the length may be a
// format change of the Font command: while the document is clean every block carries a
// hash of its text (its user state), so such a change counts only when a block's text
// differs. The hashes are renewed whenever the document becomes clean.
class MainWindowDocument : public QObject
{
public:
    static inline const QString NewDocumentName = QStringLiteral("New Document");
    static inline const QString DefaultFileName = QStringLiteral("newmap.htm");
    static inline const QString DefaultExtension = QStringLiteral("htm");
    static inline const QString FileFilter = QStringLiteral(
            "HTML Documents(*.html;*.htm)|*.html;*.htm|HTML(*.html)|*.html|HTM(*.htm)|*.htm|"
            "Text Files(*.txt)|*.txt|All Files(*.*)|*.*");

    MainWindowDocument(ImgMap &map, const DocumentPane &pane, QLabel *namePanel, QWidget *window);

    // The name: panel 3, the only record of it.
    QString name() const;
    // New while the first 15 characters of the name read "New Document".
    bool isNew() const { return isNewName(name()); }
    static bool isNewName(const QString &documentName)
    {
        return documentName.left(15) == NewDocumentName;
    }
    Toolkit::Bool16 modified() const { return DocModified; }
    const DocumentFile::Format &format() const { return fileFormat; }
    // The text with the document's own line break, as it is written to its file.
    QString text() const;
    QString openedFileName() const { return OpenedFileName; }

    void NewDocument();
    void OpenDocument();
    void SaveDocument();
    void SaveAs();
    // Writes the document to the file; on success the file becomes its name and the
    // document is clean. A failure is shown and changes nothing.
    bool SaveFile(const QString &fileName);
    // The Yes/No/Cancel prompt for a modified document. Cancel, a cancelled Save dialog
    // and a failed save set CloseProceed False: the operation that asked must stop.
    void PromptSaveChanges();

    // The Save and Open dialogs as the document asks for them.
    static FileDialogRequest saveRequest(const QString &initialName);
    static FileDialogRequest openRequest();

private:
    void contentsChange(int position, int removed, int added);
    // Empties the document: no text, "New Document", clean, the format of new documents.
    void clearDocument();
    // The program's own replacement of the whole text; the document stays clean.
    void loadText(const QString &paneText);
    void setName(const QString &name);
    void becomeClean(QStringView rawText);
    // Hashes every block from the text the pane holds (blocks split by one character).
    void hashBlocks(QStringView blockText);
    bool blocksUnchanged(int position, int added) const;
    // Writes the document with the hourglass; the format's encoding follows what was used.
    bool writeDocument(const QString &path, const QString &rawText, QString *error);
    void showWriteError(const QString &error) const;

    QTextDocument *textDocument() const;

    ImgMap &map;
    DocumentPane pane;
    QLabel *namePanel;
    QWidget *window;

    Toolkit::Bool16 DocModified = Toolkit::False;
    QString OpenedFileName;
    DocumentFile::Format fileFormat;
    // The bytes of an opened file whose text the pane cannot give back exactly (mixed
    // line breaks): kept until the text first changes, so saving it unchanged keeps them.
    QByteArray untouchedBytes;
    bool hasUntouchedBytes = false;
    bool loading = false;
};
