#pragma once

#include <QString>

// Where Insert puts a generated block: the main window's document pane. The text
// replaces the pane's selection (or goes in at the caret), the caret ends behind it
// and the document becomes modified. The main window implements it.
class DocumentInsertTarget
{
public:
    virtual ~DocumentInsertTarget() = default;
    virtual void insertGeneratedText(const QString &text) = 0;
};
