#pragma once

#include "platform/platform.h"

// The platform of a running Kelvra: Qt's dialogs and message boxes, xdg-open and lp
// for the shell, Kelvra's help window for help.
class QtPlatform : public Platform
{
public:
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
    int pointer = 0;
    QString shellFailure;
};
