#include "document/mainwindowdocument.h"

#include "model/imgmap.h"
#include "platform/appinfo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

using namespace Toolkit;

namespace {

// A block's hash as its user state: never -1, the state of a block not hashed yet.
int blockHash(QStringView text)
{
    return static_cast<int>(qHash(text) & 0x7fffffff);
}

} // namespace

MainWindowDocument::MainWindowDocument(const ImgMap &map, const DocumentPane &pane,
                                       QLabel *namePanel, QWidget *window)
    : QObject(window)
    , map(map)
    , pane(pane)
    , namePanel(namePanel)
    , window(window)
{
    connect(textDocument(), &QTextDocument::contentsChange, this,
            &MainWindowDocument::contentsChange);
    setCurrentFile(NewDocumentName, textDocument()->toRawText());
}

QTextDocument *MainWindowDocument::textDocument() const
{
    return pane.edit()->document();
}

QString MainWindowDocument::text() const
{
    return DocumentPane::withLineBreaks(textDocument()->toRawText(), fileFormat.lineBreak);
}

FileDialogRequest MainWindowDocument::saveRequest(const QString &initialName)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = FileFilter;
    request.defaultExtension = DefaultExtension;
    request.initialName = initialName;
    request.overwritePrompt = true;
    return request;
}

FileDialogRequest MainWindowDocument::openRequest()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = FileFilter;
    request.defaultExtension = DefaultExtension;
    request.fileMustExist = true;
    return request;
}

void MainWindowDocument::contentsChange(int position, int removed, int added)
{
    if (loading || DocModified)
        return;
    if (removed == added && blocksUnchanged(position, added))
        return; // a format change: the text is what it was
    DocModified = True;
    untouchedBytes.clear();
    hasUntouchedBytes = false;
}

bool MainWindowDocument::blocksUnchanged(int position, int added) const
{
    const QTextDocument *document = textDocument();
    const QTextBlock last = document->findBlock(position + added);
    for (QTextBlock block = document->findBlock(position); block.isValid(); block = block.next()) {
        if (block.userState() != blockHash(block.text()))
            return false;
        if (block == last)
            break;
    }
    return true;
}

void MainWindowDocument::hashBlocks(QStringView blockText)
{
    qsizetype offset = 0;
    for (QTextBlock block = textDocument()->begin(); block.isValid(); block = block.next()) {
        const qsizetype length = block.length() - 1;
        if (offset + length <= blockText.size())
            block.setUserState(blockHash(blockText.mid(offset, length)));
        else
            block.setUserState(blockHash(block.text()));
        offset += length + 1;
    }
}

void MainWindowDocument::setCurrentFile(const QString &fileName, QStringView rawText)
{
    documentName = fileName;
    namePanel->setText(fileName);
    DocModified = False;
    hashBlocks(rawText);
}

void MainWindowDocument::loadText(const QString &paneText)
{
    loading = true;
    pane.edit()->setPlainText(paneText);
    loading = false;
}

void MainWindowDocument::clearDocument()
{
    untouchedBytes.clear();
    hasUntouchedBytes = false;
    fileFormat = DocumentFile::Format();
    loadText(QString());
    setCurrentFile(NewDocumentName, QString());
}

bool MainWindowDocument::maybeSave()
{
    return !DocModified || PromptSaveChanges();
}

void MainWindowDocument::NewDocument()
{
    // The prompt leaves a new, empty document itself whenever it lets New go on.
    if (!DocModified)
        clearDocument();
    else
        PromptSaveChanges();
}

void MainWindowDocument::OpenDocument()
{
    map.enterProgramFolder();
    if (!maybeSave())
        return;

    const FileDialogResult chosen = platform().openFileDialog(window, openRequest());
    if (chosen.cancelled)
        return;
    OpenedFileName = chosen.path;

    platform().setMousePointer(vbHourglass);
    const DocumentFile::ReadResult read = DocumentFile::read(OpenedFileName);
    if (!read.ok) {
        platform().setMousePointer(vbDefault);
        platform().messageBox(window, QStringLiteral("Can't open file: ") + OpenedFileName,
                              vbOKOnly + vbInformation, AppInfo::title());
        return;
    }
    untouchedBytes = read.uniformLineBreaks ? QByteArray() : read.bytes;
    hasUntouchedBytes = !read.uniformLineBreaks;
    fileFormat = read.format;
    const QString paneText = DocumentPane::toPaneText(read.text);
    loadText(paneText);
    setCurrentFile(OpenedFileName, paneText);
    platform().setMousePointer(vbDefault);
}

void MainWindowDocument::SaveDocument()
{
    map.enterProgramFolder();
    QString fileName;
    if (isNew()) {
        const FileDialogResult chosen
                = platform().saveFileDialog(window, saveRequest(DefaultFileName));
        if (chosen.cancelled)
            return;
        fileName = chosen.path;
    } else {
        fileName = name();
    }
    if (!fileName.isEmpty())
        SaveFile(fileName);
}

void MainWindowDocument::saveAs()
{
    map.enterProgramFolder();
    const FileDialogResult chosen
            = platform().saveFileDialog(window, saveRequest(isNew() ? DefaultFileName : name()));
    if (chosen.cancelled)
        return;
    if (!chosen.path.isEmpty())
        SaveFile(chosen.path);
}

bool MainWindowDocument::SaveFile(const QString &fileName)
{
    const QString raw = textDocument()->toRawText();
    QString error;
    if (!writeDocument(fileName, raw, &error)) {
        showWriteError(error);
        return false;
    }
    setCurrentFile(fileName, raw);
    return true;
}

bool MainWindowDocument::PromptSaveChanges()
{
    const QString message = QStringLiteral("The text in [") + name()
            + QStringLiteral("] has changed.") + QStringLiteral("\n\r")
            + QStringLiteral("Do you want to save the changes?");
    const int answer = platform().messageBox(window, message, vbYesNoCancel + vbExclamation,
                                             AppInfo::title());
    if (answer == vbNo) {
        clearDocument();
        return true;
    }
    if (answer != vbYes)
        return false;

    QString fileName;
    if (isNew()) {
        const FileDialogResult chosen
                = platform().saveFileDialog(window, saveRequest(DefaultFileName));
        if (chosen.cancelled)
            return false;
        fileName = chosen.path;
    } else {
        fileName = name();
    }
    // Nothing was saved in either case below: the operation that asked must not go on
    // and throw the text away.
    if (fileName.isEmpty())
        return false;
    QString error;
    if (!writeDocument(fileName, textDocument()->toRawText(), &error)) {
        showWriteError(error);
        return false;
    }
    // After the prompt the document is always a new, empty one.
    clearDocument();
    return true;
}

bool MainWindowDocument::writeDocument(const QString &path, const QString &rawText, QString *error)
{
    platform().setMousePointer(vbHourglass);
    bool written = false;
    if (hasUntouchedBytes) {
        written = DocumentFile::writeBytes(path, untouchedBytes, error);
    } else {
        AnsiText::Encoding used = fileFormat.encoding;
        written = DocumentFile::write(path,
                                      DocumentPane::withLineBreaks(rawText, fileFormat.lineBreak),
                                      fileFormat, error, &used);
        if (written)
            fileFormat.encoding = used;
    }
    platform().setMousePointer(vbDefault);
    return written;
}

void MainWindowDocument::showWriteError(const QString &error) const
{
    platform().messageBox(window, error, vbOKOnly + vbExclamation, AppInfo::title());
}
