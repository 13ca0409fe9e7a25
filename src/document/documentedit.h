#pragma once

#include <QPlainTextEdit>

// The document pane's text control. What it copies, cuts or drags out of a selection is
// the document's text: the breaks between the segments of a long line (see
// DocumentPane) are no characters of it and stay behind.
class DocumentEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData *createMimeDataFromSelection() const override;
};
