// Documents: any bytes open, and a document saved unchanged is the file it was, byte for
// byte. The text goes through the document pane as the main window's Open and Save take
// it: when the pane can give the text back exactly, it is written from the pane in the
// file's encoding and line break; when it cannot, the file's own bytes are kept.

#include "scratchfile.h"

#include "document/documentpane.h"
#include "formats/documentfile.h"

#include <QApplication>
#include <QPlainTextEdit>

using namespace FuzzSupport;

namespace {

QPlainTextEdit *pane = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps argc and argv; it is given only the program's name, not libFuzzer's flags.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    Q_UNUSED(argc);
    static QApplication application(qtArgc, qtArgv);
    pane = new QPlainTextEdit;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString original = write(QStringLiteral("page.htm"), data, size);
    const DocumentFile::ReadResult opened = DocumentFile::read(original);
    check(opened.ok, "a readable file opens");
    check(opened.bytes == bytes, "the bytes read are the file's");

    const QString saved = path(QStringLiteral("saved.htm"));
    QString error;
    if (opened.uniformLineBreaks) {
        DocumentPane document(pane);
        document.setText(opened.text);
        const QString text = document.text(opened.format.lineBreak);
        check(text == opened.text, "the pane gives the text back exactly");
        check(DocumentFile::write(saved, text, opened.format, &error), "the document can be saved");
    } else {
        check(DocumentFile::writeBytes(saved, opened.bytes, &error), "the bytes can be saved");
    }
    check(read(saved) == bytes, "open, then save unchanged gives the same bytes");
    return 0;
}
