#include "document/unsavedwork.h"

#include "document/mainwindowdocument.h"
#include "formats/documentfile.h"
#include "formats/recoverycopy.h"
#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QLocale>

using namespace Toolkit;

namespace UnsavedWork {

namespace {

QString documentLabel(const QString &document)
{
    return document.isEmpty() ? MainWindowDocument::NewDocumentName : document;
}

// Restore / Discard / Later for one recovery copy; whether it was restored. newer: the
// copy holds changes newer than its document's file as the start found it.
bool offerCopy(QWidget *window, MainWindowDocument &document, const RecoveryCopy::Copy &copy,
               bool newer)
{
    if (!newer) {
        RecoveryCopy::discard(copy);
        return false;
    }
    const QString when
            = QLocale().toString(copy.written.toLocalTime(), QLocale::ShortFormat);
    const QString message
            = QStringLiteral("Kelvra stopped before the changes to [%1] were saved. A copy of "
                             "the text from %2 is kept in\n%3\n\n"
                             "Do you want to restore it? No discards the copy; Cancel keeps it "
                             "for the next start.")
                      .arg(documentLabel(copy.document), when, copy.file);
    const int answer = platform().messageBox(window, message, vbYesNoCancel + vbQuestion,
                                             AppInfo::title());
    if (answer == vbNo) {
        RecoveryCopy::discard(copy);
        return false;
    }
    if (answer != vbYes)
        return false;
    // The document may hold text of its own by now: it is asked about first.
    if (!document.maybeSave())
        return false;
    return document.restoreCopy(copy.file);
}

// Put back / Remove / Later for a save that was cut short.
void offerSave(QWidget *window, const DocumentFile::InterruptedSave &save)
{
    const QString state = save.documentMissing
            ? QStringLiteral("and the file is gone")
            : QStringLiteral("and the file may be damaged");
    const QString message
            = QStringLiteral("Kelvra stopped while it saved [%1], %2. Its content from before "
                             "the save is kept in\n%3\n\n"
                             "Do you want to put it back? No keeps the file as it is and "
                             "removes the kept content; Cancel keeps both for the next start.")
                      .arg(save.document, state, save.backup);
    const int answer = platform().messageBox(window, message, vbYesNoCancel + vbExclamation,
                                             AppInfo::title());
    if (answer == vbNo) {
        DocumentFile::discardInterruptedSave(save);
        return;
    }
    if (answer != vbYes)
        return;
    QString error;
    if (!DocumentFile::restoreInterruptedSave(save, &error))
        platform().messageBox(window,
                              QStringLiteral("The content of [%1] could not be put back; it is "
                                             "still kept in\n%2\n\n%3")
                                      .arg(save.document, save.backup, error),
                              vbOKOnly + vbExclamation, AppInfo::title());
}

} // namespace

void offer(QWidget *window, MainWindowDocument &document)
{
    // Whether a copy is newer than its file is told before a save is put back, which
    // makes the file newer than any copy.
    const QList<RecoveryCopy::Copy> copies = RecoveryCopy::orphans();
    QList<bool> newer;
    for (const RecoveryCopy::Copy &copy : copies)
        newer.append(RecoveryCopy::isNewerThanDocument(copy));
    for (const DocumentFile::InterruptedSave &save : DocumentFile::interruptedSaves())
        offerSave(window, save);
    for (qsizetype i = 0; i < copies.size(); ++i) {
        if (offerCopy(window, document, copies.at(i), newer.at(i)))
            break;
    }
}

} // namespace UnsavedWork
