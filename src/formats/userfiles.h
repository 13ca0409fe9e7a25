#pragma once

#include <QString>

// Where the files Kelvra writes for its user live: the saved URL file Links.dra and the
// folder of the temporary copies of new documents.
//
// A program folder whose Data folder this user may write keeps both, as it always did:
// Data/Links.dra and Temp/ beside the executable (a build folder, an install into
// ~/.local). Any other program folder (a package under /usr, an install for everyone,
// a folder made read-only, one without Data/) is shared, and each user's files live in
// that user's own folders: $XDG_DATA_HOME/kelvra/Links.dra, made from the program
// folder's copy the first time, and $XDG_CACHE_HOME/kelvra/Temp/. Root passes every
// permission check, so for root a folder counts as writable only where its own mode bits
// say so too: a program folder made read-only is read-only for everyone.
//
// The choice is made once, when Kelvra starts on its program folder (settle()); a folder
// whose permissions change while Kelvra runs does not move the files. A program folder
// that was never settled keeps its own files.
namespace UserFiles {

// Where one run's files are.
struct Places
{
    QString linkFile; // the saved URL file
    QString tempFolder; // the folder of Temp001.html and Temp001.txt
    bool shared = false; // true when both are the user's own rather than the program folder's
    bool operator==(const Places &) const = default;
};

// Decides where the files of a run on the program folder live and records it for the
// run. For a shared program folder it makes the user's folders (mode 0700 where they are
// new) and, while the user has no saved URL file, copies the program folder's
// Data/Links.dra there, as far as a reader reads it; nothing is written in the program
// folder. What cannot be made is left to the readers and writers to report. An empty
// program folder settles nothing.
Places settle(const QString &programFolder);

// The places of the program folder: the user's own where settle() found it shared, its
// own Data/Links.dra and Temp otherwise (relative ones for an empty program folder).
Places forProgramFolder(const QString &programFolder);

// The program folder's own places, whether or not it keeps the user's files.
Places programFolderPlaces(const QString &programFolder);

// The user's own places: $XDG_DATA_HOME/kelvra/Links.dra (~/.local/share when unset) and
// $XDG_CACHE_HOME/kelvra/Temp (~/.cache when unset).
Places userPlaces();

// Whether the program folder keeps its user's files: its Data folder is a folder this
// user may write.
bool keepsUserFiles(const QString &programFolder);

} // namespace UserFiles
