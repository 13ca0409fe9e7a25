#pragma once

#include "formats/documentfile.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// Recovery copies: what the user typed into a document and has not saved yet, kept in the
// state folder's "recovery" folder so that a crash or a kill loses nothing. Each running
// Kelvra owns one slot there, a copy and a lock file beside it; a copy whose lock no living
// Kelvra holds belongs to a program that stopped without saving, and is offered at the next
// start. Copies are readable by their owner alone (0600) and hold a short header (the
// document's file, its encoding and line break, when the copy was written) followed by the
// text in UTF-8.
namespace RecoveryCopy {

struct Copy
{
    QString file; // the copy's own path
    QString document; // the document's file; empty for a new document
    DocumentFile::Format format;
    QDateTime written;
    QString text; // filled by read() only
};

// The slot of this program: its lock is taken when it is made and held until it goes.
class Slot
{
public:
    Slot();
    ~Slot();
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;

    // Whether the slot could be made (the state folder is writable).
    bool isValid() const;
    QString path() const { return copyPath; }

    // Writes the copy whole, replacing the one before only when every byte is written.
    // Safe to call from another thread while the slot lives.
    bool write(const QString &document, const DocumentFile::Format &format, const QString &text,
               QString *error = nullptr) const;
    // Removes the copy, keeping the lock.
    void remove() const;

private:
    QString copyPath;
    std::unique_ptr<QLockFile> lock;
};

// The copies left by programs that are no longer running, newest first, without their
// text. Copies that cannot be read are left out.
QList<Copy> orphans();

// The copy at file with its text; nothing when it cannot be read or is no copy.
std::optional<Copy> read(const QString &file, QString *error = nullptr);

// Whether the copy holds changes newer than its document's file: always for a new
// document or a file that is gone.
bool isNewerThanDocument(const Copy &copy);

// Removes a copy and its lock file.
void discard(const Copy &copy);

} // namespace RecoveryCopy
