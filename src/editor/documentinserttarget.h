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
    // A block read back from the document, `was` at position begin (Kelvra positions),
    // is replaced by text as one step of the document's undo, when it is still there as
    // it was; returns false and changes nothing otherwise.
    virtual bool replaceGeneratedText(int begin, const QString &was, const QString &text)
    {
        Q_UNUSED(begin);
        Q_UNUSED(was);
        Q_UNUSED(text);
        return false;
    }
};
