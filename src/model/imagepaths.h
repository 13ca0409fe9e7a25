#pragma once

#include <QString>
#include <QStringList>

// The two ways Kelvra writes a picture's path into generated code: the file name alone,
// or a "file:" URL. Used when a picture is opened and for the mouse-over images of the
// switching-images map. Nothing is percent-encoded; spaces stay as they are.
namespace ImagePaths {

// The text after the last "\" or "/"; the whole path when it has neither.
QString ImageFileName(const QString &path);

// A drive path (one beginning with a letter and ":\") becomes "file:///" + the path
// with that ":\" turned into "|/"; an absolute Linux path ("/...", but not "//...") becomes
// "file://" + the path; then every remaining backslash becomes "/". Anything else keeps no prefix.
QString ImageFileURL(const QString &path);

// Where a picture named in a page's <IMG SRC> may lie, most likely first: a "file:"
// address as its path (as written, then with its %-escapes decoded), an absolute path as
// it is, anything else relative to the document's folder (backslashes read as "/"). An
// address of another scheme (http: ...) names no local file. Without a document folder a
// relative name has no place.
QStringList pictureCandidates(const QString &source, const QString &documentFolder);

} // namespace ImagePaths
