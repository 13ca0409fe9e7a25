#pragma once

#include "platform/platform.h"

#include <QList>
#include <QPointer>

#include <deque>
#include <functional>

// The test side of the platform: every request is recorded, every answer comes from a
// script queued by the test. An answer that was not scripted takes a fixed default
// (the first button, a cancelled dialog, a successful shell request) and is counted.
// A file answered for a dialog counts as chosen there: its folder is the last used one.
class ScriptedPlatform : public Platform
{
public:
    struct Message
    {
        QString text;
        int style = 0;
        QString title;
        int buttons() const;
        int icon() const;
    };
    struct FileDialog
    {
        bool save = false;
        FileDialogRequest request;
        QString startFolder; // where the real dialog would open
    };
    struct ShellRequest
    {
        QString verb;
        QString target;
    };
    // A shell request's scripted result, and for a failure how the started program failed.
    struct ShellAnswer
    {
        ShellAnswer(int code, const QString &failure = QString())
            : code(code)
            , failure(failure)
        { }
        int code;
        QString failure;
    };

    ScriptedPlatform();
    ~ScriptedPlatform() override;

    // Scripts, consumed in order.
    std::deque<int> messageAnswers;
    std::deque<FileDialogResult> fileAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::deque<ShellAnswer> shellResults;
    bool aboutSucceeds = true;
    // Handlers that drive a modal dialog when it is shown; without one the dialog is
    // left open and the test drives it afterwards.
    std::deque<std::function<void(QDialog *)>> modalHandlers;

    void answerMessage(int button) { messageAnswers.push_back(button); }
    void answerFile(const QString &path) { fileAnswers.push_back({path, false}); }
    void cancelFile() { fileAnswers.push_back({QString(), true}); }

    // Records.
    QList<Message> messages;
    QList<FileDialog> fileDialogs;
    QList<QColor> colorRequests;
    QList<FontChoice> fontRequests;
    QList<ShellRequest> shellRequests;
    QList<HelpRequest> helpRequests;
    QList<QString> aboutRequests;
    QList<int> pointerHistory;
    QList<QPointer<QDialog>> modalDialogs;
    int unscriptedAnswers = 0;

    // The most recently shown modal dialog still alive, or nullptr.
    QDialog *lastModal() const;
    Message lastMessage() const { return messages.isEmpty() ? Message {} : messages.constLast(); }

    int messageBox(QWidget *parent, const QString &text, int style, const QString &title) override;
    FileDialogResult openFileDialog(QWidget *parent, const FileDialogRequest &request) override;
    FileDialogResult saveFileDialog(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    std::optional<FontChoice> chooseFont(QWidget *parent, const FontChoice &initial) override;
    void runModal(QDialog *dialog) override;
    int shellExecute(QWidget *parent, const QString &verb, const QString &target) override;
    QString lastShellFailure() const override { return shellFailure; }
    void showHelp(QWidget *parent, const HelpRequest &request) override;
    bool showAbout(QWidget *parent, const QString &extraText) override;
    void setMousePointer(int pointer) override;
    int mousePointer() const override;

private:
    FileDialogResult answerFileDialog(QWidget *parent, const FileDialogRequest &request, bool save);

    Platform *previous = nullptr;
    int pointer = 0;
    QString shellFailure;
};
