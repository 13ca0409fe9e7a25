#pragma once

#include <QString>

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

} // namespace ImagePaths
