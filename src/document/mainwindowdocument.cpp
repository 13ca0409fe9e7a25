/*
 * Moves the text of one document between a file and a text pane, and tracks whether it differs
 * from what was last read or written. Large files are read and written on a thread while the
 * window paints; a large text then enters the pane in pieces, and code that needs all of it
 * finishes the fill first. setCurrentFile() makes the document clean and hashes the blocks that
 * contentsChange() later compares. The loading flag keeps the program's own replacements of the
 * text from counting as changes, while busy and filling tell that an operation is under way.
 */
#include "document/mainwindowdocument.h"

#include "document/diskwatch.h"
#include "document/documentrecovery.h"
#include "document/fillguard.h"
#include "document/longwork.h"
#include "formats/recoverycopy.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>

using namespace Toolkit;

namespace {

// Blocks hashed between two steps of long work.
constexpr int HashStep = 1 << 16;
// How long a step of a large document going into the pane takes while the user may type
// (a key waits for it at most), and while a command waits for the document to be whole.
constexpr int FillStep = 8;
constexpr int FillWhileWaiting = int(LongWork::PaintEvery);
// The part of opening a large document that reading its file takes, on the bar.
constexpr double ReadPart = 0.15;

// A block's hash as its user state: never -1, the state of a block not hashed yet.
int blockHash(QStringView text)
{
    // Clearing the top bit keeps the cast result at 0 or above: low bits 0xffffffff give
    // 0x7fffffff, not -1.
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
    recoveryCopy = new DocumentRecovery(*this, textDocument());
    recoveryCopy->setParent(this);
    disk = new DiskWatch(this);
    // A notice that comes while the window is inactive is dropped here; nothing is queued for
    // later.
    disk->onNotice([this] {
        if (this->window->isActiveWindow())
            checkDisk();
    });
    connect(textDocument(), &QTextDocument::contentsChange, this,
            &MainWindowDocument::contentsChange);
    // Must come last: it uses the recovery copy and the disk watch created above.
    setCurrentFile(NewDocumentName, textDocument()->toRawText());
}

QTextDocument *MainWindowDocument::textDocument() const
{
    return pane.edit()->document();
}

QString MainWindowDocument::text() const
{
    // Whole, never what is in so far: filling the pane changes no state a reader sees.
    const_cast<MainWindowDocument *>(this)->finishLoading();
    return DocumentPane::textOf(textDocument(), fileFormat.lineBreak);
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
    // Text the program itself puts in must neither mark the document modified nor reach the
    // recovery copy; the code that replaces the text sets this flag around the call.
    if (loading)
        return;
    recoveryCopy->changed();
    if (DocModified)
        return;
    if (removed == added && blocksUnchanged(position, added))
        return; // a format change: the text is what it was
    // From the first real change the kept bytes no longer match the pane, so a later save builds
    // its text from the pane instead.
    DocModified = True;
    untouchedBytes.clear();
    hasUntouchedBytes = false;
}

bool MainWindowDocument::blocksUnchanged(int position, int added) const
{
    const QTextDocument *document = textDocument();
    // Past the end of the text this block is invalid; the loop then stops when the blocks run out.
    const QTextBlock last = document->findBlock(position + added);
    for (QTextBlock block = document->findBlock(position); block.isValid(); block = block.next()) {
        // A block without a hash has state -1, which no hash equals, so it counts as changed.
        if (block.userState() != blockHash(block.text()))
            return false;
        if (block == last)
            break;
    }
    return true;
}

void MainWindowDocument::hashBlocks(QStringView blockText, LongWork *work)
{
    qsizetype offset = 0;
    int hashed = 0;
    const double blocks = textDocument()->blockCount();
    for (QTextBlock block = textDocument()->begin(); block.isValid(); block = block.next()) {
        // Hashing fills the last tenth of the bar: halfway through the blocks it shows 0.95. The
        // modulo keeps the clock from being read for each block.
        if (work && ++hashed % HashStep == 0)
            work->step(0.9 + 0.1 * hashed / blocks);
        // A block's length counts its separator. For "ab" and "cde" the offsets are 0 and 3, the
        // lengths 2 and 3. Slicing blockText saves building a string for each block; where it is
        // too short, the block's own text is hashed.
        const qsizetype length = block.length() - 1;
        if (offset + length <= blockText.size())
            block.setUserState(blockHash(blockText.mid(offset, length)));
        else
            block.setUserState(blockHash(block.text()));
        offset += length + 1;
    }
}

void MainWindowDocument::setCurrentFile(const QString &fileName, QStringView rawText,
                                        LongWork *work)
{
    documentName = fileName;
    namePanel->setText(fileName);
    DocModified = False;
    // rawText must be what the pane holds now. Hashes of any other text would make the next format
    // change look like an edit.
    hashBlocks(rawText, work);
    recoveryCopy->discard();
    if (isNew())
        disk->forget();
    else
        disk->know(fileName);
}

QString MainWindowDocument::loadText(const QString &paneText)
{
    // Set only around the replacement, so contentsChange() ignores the signals it sends and the
    // user's edits count again right after it.
    loading = true;
    QString held = pane.load(paneText);
    loading = false;
    return held;
}

void MainWindowDocument::hashPiece(int firstBlock, QStringView raw)
{
    // The block the piece begins in may hold what was typed at the end of the pane.
    QTextBlock block = textDocument()->findBlockByNumber(firstBlock);
    if (!block.isValid())
        return;
    block.setUserState(blockHash(block.text()));
    // Everything before the first line break belongs to the block hashed above. For "ab\ncd" the
    // break is at 2, so the next block starts at 3 and takes "cd". Without a break the piece
    // stayed inside that one block.
    qsizetype offset = raw.indexOf(QLatin1Char('\n'));
    if (offset < 0)
        return;
    ++offset;
    for (block = block.next(); block.isValid(); block = block.next()) {
        const qsizetype length = block.length() - 1;
        if (offset + length <= raw.size())
            block.setUserState(blockHash(raw.mid(offset, length)));
        else
            block.setUserState(blockHash(block.text()));
        offset += length + 1;
    }
}

void MainWindowDocument::fillStep(int budget)
{
    // The flag also covers the callback, which hashes each piece before contentsChange() listens
    // again. Typing between two steps therefore meets blocks that already have their hashes.
    loading = true;
    const double done = pane.fill(std::chrono::milliseconds(budget),
                                  [this](int firstBlock, QStringView raw) {
                                      hashPiece(firstBlock, raw);
                                  });
    loading = false;
    if (pane.isFilling()) {
        // Maps the pane's share onto what reading left of the bar: half filled shows 0.15 + 0.85 *
        // 0.5 = 0.575.
        fillWork->show(ReadPart + (1 - ReadPart) * done);
        return;
    }
    // Cleared together with fillWork, because the loops in fillPane() and finishLoading() test
    // filling to learn that the last piece is in.
    filling = false;
    fillWork->end();
    fillWork = nullptr;
    // The guard may be the one that finished the fill, in the middle of its filter.
    qApp->removeEventFilter(fillGuard);
    fillGuard->deleteLater();
    fillGuard = nullptr;
}

void MainWindowDocument::fillPane(LongWork &work)
{
    filling = true;
    fillWork = &work;
    fillGuard = new FillGuard(*this, pane.edit(), window);
    work.show(ReadPart);
    // A command that waits for the document finishes the fill itself, and may open
    // another document before this loop looks again.
    while (filling && fillWork == &work) {
        fillStep(FillStep);
        // Unlike LongWork::paint(), this lets user input through, which is why the steps here are
        // kept short.
        if (filling)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void MainWindowDocument::finishLoading()
{
    // paint() below runs events, and one of them may call this again. The nested call returns at
    // once and leaves the fill to the outer loop.
    if (!filling || finishing)
        return;
    finishing = true;
    platform().setMousePointer(vbHourglass);
    while (filling) {
        // Taken before the step, since the last step sets fillWork to null.
        LongWork *work = fillWork;
        fillStep(FillWhileWaiting);
        if (filling)
            work->paint();
    }
    platform().setMousePointer(vbDefault);
    finishing = false;
}

void MainWindowDocument::clearDocument()
{
    // Dropped by hand: contentsChange() does nothing while loadText() replaces the text, and
    // leftover bytes would be written by the next save.
    untouchedBytes.clear();
    hasUntouchedBytes = false;
    fileFormat = DocumentFile::Format();
    loadText(QString());
    setCurrentFile(NewDocumentName, QString());
}

bool MainWindowDocument::maybeSave()
{
    // In the middle of opening or saving, nothing else may take the document.
    if (busy)
        return false;
    // The rest of the text has to be in before DocModified is judged and the prompt can save or
    // drop the document.
    finishLoading();
    return !DocModified || PromptSaveChanges();
}

void MainWindowDocument::NewDocument()
{
    finishLoading();
    // The prompt leaves a new, empty document itself whenever it lets New go on.
    if (!DocModified)
        clearDocument();
    else
        PromptSaveChanges();
}

void MainWindowDocument::OpenDocument()
{
    map.enterProgramFolder();
    // Answering No has already emptied the document when the dialog opens, so cancelling the
    // dialog leaves a new document, not the old text.
    if (!maybeSave())
        return;

    const FileDialogResult chosen = platform().openFileDialog(window, openRequest());
    if (chosen.cancelled)
        return;
    readFile(chosen.path);
}

bool MainWindowDocument::openFile(const QString &path)
{
    map.enterProgramFolder();
    if (!maybeSave())
        return false;
    return readFile(path);
}

bool MainWindowDocument::readFile(const QString &path)
{
    // Set before any check because showOpenError() takes the path from here. After a failed open
    // it holds the failed path, while name() still gives the current document.
    OpenedFileName = path;
    // A folder, a FIFO or a device is no document: reading one would wait for a writer,
    // or for ever.
    const QFileInfo info(OpenedFileName);
    // A path that does not exist passes this test and is left for the read to report.
    if (info.exists() && !info.isFile()) {
        showOpenError();
        return false;
    }

    platform().setMousePointer(vbHourglass);
    busy = true;
    const auto done = qScopeGuard([this] { busy = false; });
    LongWork work(namePanel, info.size(), progressAfter);
    DocumentFile::ReadResult read;
    QString paneText;
    // The results are captured by reference, which works because meanwhile() returns only after
    // the thread has finished. Turning the text into pane text is done there too, as it touches no
    // widget.
    work.meanwhile(
            [&read, &paneText, path] {
                read = DocumentFile::read(path);
                if (read.ok)
                    paneText = DocumentPane::toPaneText(read.text);
            },
            0);
    // Nothing of the document has been replaced up to here, so a failed read leaves its text, name
    // and format as they were.
    if (!read.ok) {
        platform().setMousePointer(vbDefault);
        showOpenError(read.tooBig ? read.error : QString());
        return false;
    }
    untouchedBytes = read.uniformLineBreaks ? QByteArray() : read.bytes;
    hasUntouchedBytes = !read.uniformLineBreaks;
    fileFormat = read.format;
    // Frees the file's bytes and text before the pane takes its own copy of a possibly large
    // document.
    read = DocumentFile::ReadResult();
    loading = true;
    // For a large document, held is only the part already in the pane, so the hashes match the
    // blocks that exist now.
    QString held = work.isLarge() ? pane.startLoad(paneText) : pane.load(paneText);
    loading = false;
    paneText.clear();
    // Named and clean with what is in the pane so far; each piece after it is hashed as
    // it goes in.
    setCurrentFile(OpenedFileName, held, &work);
    held.clear();
    platform().setMousePointer(vbDefault);
    if (fileUsed)
        fileUsed(OpenedFileName);
    if (pane.isFilling()) {
        // From here filling alone marks the document as taken. With busy still set, maybeSave()
        // would refuse a command instead of finishing the fill.
        busy = false;
        fillPane(work);
    }
    return true;
}

void MainWindowDocument::showOpenError(const QString &why) const
{
    QString message = QStringLiteral("Can't open file: ") + OpenedFileName;
    if (!why.isEmpty())
        message += QStringLiteral("\n\n") + why;
    platform().messageBox(window, message, vbOKOnly + vbInformation, AppInfo::title());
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
    // Without this, the raw text taken below would hold only the pieces already in the pane, and
    // the file would be cut short.
    finishLoading();
    if (!mayOverwrite(fileName))
        return false;
    busy = true;
    const auto done = qScopeGuard([this] { busy = false; });
    LongWork work(namePanel, textDocument()->characterCount(), progressAfter);
    // One copy serves both the write and the hashing, so the hashes describe the text the pane
    // held when it was saved.
    const QString raw = textDocument()->toRawText();
    QString error;
    if (!writeDocument(fileName, raw, &error, &work)) {
        showWriteError(error);
        return false;
    }
    // The untouched bytes stay: saving again without a change writes the same bytes once more.
    setCurrentFile(fileName, raw, &work);
    if (fileUsed)
        fileUsed(fileName);
    return true;
}

bool MainWindowDocument::PromptSaveChanges()
{
    finishLoading();
    const QString message = QStringLiteral("The text in [") + name()
            + QStringLiteral("] has changed.") + QStringLiteral("\n\r")
            + QStringLiteral("Do you want to save the changes?");
    const int answer = platform().messageBox(window, message, vbYesNoCancel + vbExclamation,
                                             AppInfo::title());
    if (answer == vbNo) {
        clearDocument();
        return true;
    }
    // Any answer but Yes or No counts as Cancel, so closing the box some other way cannot drop the
    // text.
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
    if (fileName.isEmpty() || !mayOverwrite(fileName))
        return false;
    QString error;
    // Makes maybeSave() refuse while the write lets the window handle events; it is cleared before
    // any message box opens.
    busy = true;
    LongWork work(namePanel, textDocument()->characterCount(), progressAfter);
    const bool written = writeDocument(fileName, textDocument()->toRawText(), &error, &work);
    busy = false;
    if (!written) {
        showWriteError(error);
        return false;
    }
    if (fileUsed)
        fileUsed(fileName);
    // After the prompt the document is always a new, empty one.
    clearDocument();
    return true;
}

bool MainWindowDocument::writeDocument(const QString &path, const QString &rawText, QString *error,
                                       LongWork *work)
{
    platform().setMousePointer(vbHourglass);
    bool written = false;
    QString failure;
    // These bytes exist only while the text is as it was read, so they go out as they are, mixed
    // line breaks included. The path below would give each line the same break.
    if (hasUntouchedBytes) {
        const QByteArray bytes = untouchedBytes;
        work->meanwhile([&] { written = DocumentFile::writeBytes(path, bytes, &failure); }, 0.05);
    } else {
        AnsiText::Encoding used = fileFormat.encoding;
        // The text is gathered on this thread because it comes from the pane's document; the
        // worker gets only finished strings. When long lines are split into segments, rawText is
        // passed over and the document itself is read.
        const QString text = DocumentPane::hasSegments(textDocument())
                ? DocumentPane::textOf(textDocument(), fileFormat.lineBreak)
                : DocumentPane::withLineBreaks(rawText, fileFormat.lineBreak);
        const DocumentFile::Format format = fileFormat;
        work->step(0.05);
        work->meanwhile([&] { written = DocumentFile::write(path, text, format, &failure, &used); },
                        0.05);
        // A failed write leaves the encoding alone, so the next attempt starts from the same
        // format.
        if (written)
            fileFormat.encoding = used;
    }
    if (error)
        *error = failure;
    platform().setMousePointer(vbDefault);
    return written;
}

void MainWindowDocument::showWriteError(const QString &error) const
{
    platform().messageBox(window, error, vbOKOnly + vbExclamation, AppInfo::title());
}

bool MainWindowDocument::restoreCopy(const QString &copyFile)
{
    QString error;
    // Read before anything is touched, so an unreadable copy leaves the current document as it is.
    const std::optional<RecoveryCopy::Copy> copy = RecoveryCopy::read(copyFile, &error);
    if (!copy) {
        platform().messageBox(window,
                              QStringLiteral("The recovery copy %1 cannot be read.\n\n%2")
                                      .arg(copyFile, error),
                              vbOKOnly + vbExclamation, AppInfo::title());
        return false;
    }
    // A fill still under way has to end first, or its remaining pieces would belong to a text that
    // is being replaced.
    finishLoading();
    untouchedBytes.clear();
    hasUntouchedBytes = false;
    fileFormat = copy->format;
    OpenedFileName = copy->document;
    const QString held = loadText(DocumentPane::toPaneText(copy->text));
    setCurrentFile(copy->document.isEmpty() ? NewDocumentName : copy->document, held);
    // Must follow setCurrentFile(), which marks the document clean. The restored text is in no
    // file of its own yet, so it has to count as unsaved.
    DocModified = True;
    // This program keeps the text from now on; only then does the old copy go.
    if (recoveryCopy->keepNow())
        RecoveryCopy::discard(*copy);
    return true;
}

void MainWindowDocument::checkDisk()
{
    // reportOnce() is asked last, so a check stopped by an earlier condition does not use up the
    // one report of a change.
    if (isBusy() || loading || isNew() || !disk->changedOnDisk() || !disk->reportOnce())
        return;
    if (disk->removed()) {
        platform().messageBox(window,
                              QStringLiteral("The file %1 was removed or renamed by another "
                                             "program.\n\nKelvra keeps the text; Save writes "
                                             "the file again.")
                                      .arg(name()),
                              vbOKOnly + vbInformation, AppInfo::title());
        return;
    }
    // Reading again would lose unsaved changes, so nothing is offered here; mayOverwrite() asks
    // when the document is saved.
    if (DocModified)
        return;
    const int answer = platform().messageBox(
            window,
            QStringLiteral("The file %1 was changed by another program since Kelvra opened "
                           "it.\n\nDo you want to read it again?")
                    .arg(name()),
            vbYesNo + vbQuestion, AppInfo::title());
    if (answer == vbYes)
        readFile(name());
}

bool MainWindowDocument::mayOverwrite(const QString &path)
{
    // The question concerns only the document's own file, still there but changed. Saving under
    // another path, or writing a removed file again, goes ahead without it.
    if (isNew() || QFileInfo(path).absoluteFilePath() != disk->path() || !disk->changedOnDisk()
        || disk->removed())
        return true;
    const int answer = platform().messageBox(
            window,
            QStringLiteral("The file %1 was changed by another program since Kelvra opened "
                           "it.\n\nDo you want to save anyway? Yes writes your text over the "
                           "other program's changes; No reads the file again and drops your "
                           "changes; Cancel does neither.")
                    .arg(name()),
            vbYesNoCancel + vbExclamation, AppInfo::title());
    if (answer == vbYes)
        return true;
    // The result is false even after reading again: the caller must not write, since the pane may
    // now hold the other program's text.
    if (answer == vbNo)
        readFile(name());
    return false;
}
