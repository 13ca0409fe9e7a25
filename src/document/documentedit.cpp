#include "document/documentedit.h"

#include "document/documentpane.h"

#include <QMimeData>
#include <QTextCursor>

QMimeData *DocumentEdit::createMimeDataFromSelection() const
{
    if (!DocumentPane::hasSegments(document()))
        return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(DocumentPane::textBetween(document(), cursor.selectionStart(),
                                            cursor.selectionEnd(), QStringLiteral("\n")));
    return data;
}
