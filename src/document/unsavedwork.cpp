#include "document/unsavedwork.h"

#include "document/mainwindowdocument.h"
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

// Restore / Discard / Later for one recovery copy; whether it was restored.
bool offerCopy(QWidget *window, MainWindowDocument &document, const RecoveryCopy::Copy &copy)
{
    if (!RecoveryCopy::isNewerThanDocument(copy)) {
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

} // namespace

void offer(QWidget *window, MainWindowDocument &document)
{
    for (const RecoveryCopy::Copy &copy : RecoveryCopy::orphans()) {
        if (offerCopy(window, document, copy))
            break;
    }
}

} // namespace UnsavedWork
