/*
 * Stands in for the desktop while a test runs. An instance makes itself the current platform on
 * construction, so code that goes through platform() lands here unchanged, and the destructor puts
 * back the platform it found; nested instances must therefore be destroyed in reverse order. The
 * dialog methods record the request first and then take the front of their answer queue, so a
 * request is on record even when nothing was scripted for it.
 */
#include "platform/scriptedplatform.h"

#include "platform/toolkit.h"

#include <QDialog>

using namespace Toolkit;

int ScriptedPlatform::Message::buttons() const
{
    return style & ButtonMask;
}

int ScriptedPlatform::Message::icon() const
{
    return style & IconMask;
}

ScriptedPlatform::ScriptedPlatform()
    : previous(&platform())
{
    setPlatform(this);
}

ScriptedPlatform::~ScriptedPlatform()
{
    setPlatform(previous);
}

QDialog *ScriptedPlatform::lastModal() const
{
    // Searched from the newest entry back. A QPointer turns null when its dialog is deleted, so
    // dead entries are passed over; a dialog that is merely hidden still counts.
    for (auto it = modalDialogs.crbegin(); it != modalDialogs.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

int ScriptedPlatform::messageBox(QWidget *, const QString &text, int style, const QString &title)
{
    messages.append({text, style, title});
    if (!messageAnswers.empty()) {
        const int answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    ++unscriptedAnswers;
    // The mask strips the icon: vbYesNo + vbQuestion is 36, and 36 & 0x0F is 4, so the answer is
    // vbYes.
    switch (style & ButtonMask) {
    case vbYesNoCancel:
    case vbYesNo:
        return vbYes;
    default:
        return vbOK;
    }
}

FileDialogResult ScriptedPlatform::openFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    return answerFileDialog(parent, request, false);
}

FileDialogResult ScriptedPlatform::saveFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    return answerFileDialog(parent, request, true);
}

FileDialogResult ScriptedPlatform::answerFileDialog(QWidget *parent,
                                                    const FileDialogRequest &request, bool save)
{
    // The start folder is worked out before the answer is remembered below, so the record shows
    // where this dialog would have opened, not where it ended.
    fileDialogs.append({save, request, startFolder(parent, request)});
    if (fileAnswers.empty()) {
        ++unscriptedAnswers;
        return {};
    }
    const FileDialogResult answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer.cancelled)
        rememberFolder(request, answer.path);
    return answer;
}

std::optional<QColor> ScriptedPlatform::chooseColor(QWidget *, const QColor &initial)
{
    colorRequests.append(initial);
    if (colorAnswers.empty()) {
        ++unscriptedAnswers;
        return std::nullopt;
    }
    // A queued nullopt is a scripted cancel and, unlike an empty queue, is not counted as
    // unscripted.
    const auto answer = colorAnswers.front();
    colorAnswers.pop_front();
    return answer;
}

std::optional<FontChoice> ScriptedPlatform::chooseFont(QWidget *, const FontChoice &initial)
{
    fontRequests.append(initial);
    if (fontAnswers.empty()) {
        ++unscriptedAnswers;
        return std::nullopt;
    }
    const auto answer = fontAnswers.front();
    fontAnswers.pop_front();
    return answer;
}

void ScriptedPlatform::runModal(QDialog *dialog)
{
    modalDialogs.append(dialog);
    dialog->setModal(true);
    dialog->show();
    if (!modalHandlers.empty()) {
        // Copied and removed before it runs: a handler that opens another modal dialog then gets
        // the next handler in the queue, not itself again.
        const auto handler = modalHandlers.front();
        modalHandlers.pop_front();
        handler(dialog);
    }
}

int ScriptedPlatform::shellExecute(QWidget *, const QString &verb, const QString &target)
{
    shellRequests.append({verb, target});
    // Cleared for each request, so that an earlier failure is not reported with a later result.
    shellFailure.clear();
    if (shellResults.empty())
        return 42;
    const ShellAnswer answer = shellResults.front();
    shellResults.pop_front();
    shellFailure = answer.failure;
    return answer.code;
}

void ScriptedPlatform::showHelp(QWidget *, const HelpRequest &request)
{
    helpRequests.append(request);
}

bool ScriptedPlatform::showAbout(QWidget *, const QString &extraText)
{
    aboutRequests.append(extraText);
    return aboutSucceeds;
}

void ScriptedPlatform::setMousePointer(int newPointer)
{
    pointer = newPointer;
    pointerHistory.append(newPointer);
}

int ScriptedPlatform::mousePointer() const
{
    return pointer;
}
