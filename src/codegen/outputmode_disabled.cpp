/*
 * Supplies the dialog texts of the mode without mouse-over messages and hands its classic block to
 * the status-bar mode's standardBlock, which does not ask for the mode: the empty messages are
 * what keep the handlers out.
 */
#include "codegen/outputmode_disabled.h"

#include "codegen/outputmode_statusbar.h"

ModeOption DisabledMode::option() const
{
    return {QStringLiteral("Disable Java Script"),
            QStringLiteral("This option will generate standard Image Map with URLs shown in "
                           "Browser's Status Bar"),
            QStringLiteral("Label3")};
}

LinkFields DisabledMode::linkFields() const
{
    // No frame, fields or default box are set, which gives the dialog its standard layout.
    LinkFields fields;
    fields.caption = QStringLiteral("Standard Image Map");
    fields.newLinkPrompt = QStringLiteral("Link a drawn area !");
    fields.replacePrompt = QStringLiteral("Replace an existing link !");
    // The standard map shares the status-bar procedure: its hidden message box stays
    // empty.
    fields.messageBox = QStringLiteral("txtStatusBarMessage");
    return fields;
}

QString DisabledMode::listHeader() const
{
    return QStringLiteral(" Java Script Disabled - No Messages will be inserted!");
}

QString DisabledMode::classicBlock(const Map &map) const
{
    return StatusBarMode::standardBlock(map);
}
