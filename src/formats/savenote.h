#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLockFile;

// The note of an in-place save under way, kept in the state folder's "saves" folder so that
// the next start finds a save that a crash, a kill or a power loss cut short. One save owns
// one note, <id>.save, and holds the lock <id>.lock beside it while it runs; a note whose
// lock no living Kelvra holds belongs to a save that never finished. The note is written
// and on disk before the document is touched, and names the document, its backup and the
// size and SHA-256 of the old and of the new bytes. Notes are the user's alone (0600).
namespace SaveNote {

struct Note
{
    QString document; // absolute path
    QString backup;
    qint64 oldSize = 0;
    QByteArray oldSha256; // hex
    qint64 newSize = 0;
    QByteArray newSha256;
};

// The folder of the notes; it need not exist.
QString folder();

// A save under way: its lock is taken when it is made and held until it goes. Dropping
// it without remove() leaves the note for the next start.
class Entry
{
public:
    // Makes the notes' folder where missing and takes the lock of a new note; invalid
    // with error set when the state folder cannot be written.
    explicit Entry(QString *error);
    // Takes the lock of an existing note; invalid when a living Kelvra holds it (heldByOther)
    // or the lock cannot be made.
    static std::unique_ptr<Entry> claim(const QString &notePath);
    ~Entry();
    Entry(const Entry &) = delete;
    Entry &operator=(const Entry &) = delete;

    bool isValid() const { return lock != nullptr; }
    bool heldByOther() const { return held; }
    QString path() const { return notePath; }
    // Where a backup goes that finds no place beside its document.
    QString backupInStateFolder() const;

    // Writes the note, on disk (file and folder flushed) when true.
    bool write(const Note &note, QString *error) const;
    // Removes the note; the lock goes with the entry.
    void remove() const;

private:
    Entry() = default;

    QString notePath;
    std::unique_ptr<QLockFile> lock;
    bool held = false;
};

// The paths of the notes in the folder, whether their saves are under way or not.
QStringList notes();

// Removes the locks that saves which stopped before writing their note left behind.
void removeStaleLocks();

// The note at path; nothing when it is no note of Kelvra's (too long, unreadable, a size
// over what Kelvra writes in place, a backup that is not named as Kelvra names one).
std::optional<Note> read(const QString &path);

// A new name for a backup beside the document: its name followed by ".kelvra-backup-"
// and six random letters or digits.
QString backupBeside(const QString &document);

// Whether path is named as Kelvra names a backup: beside its document or among the notes.
bool isBackupName(const QString &path);

} // namespace SaveNote
