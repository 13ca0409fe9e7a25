#pragma once

#include <QString>

// Kelvra's own state folder, kept per user: $XDG_STATE_HOME/kelvra, or ~/.local/state/kelvra
// where XDG_STATE_HOME is unset or not absolute. What lives there is the user's unsaved
// work (recovery copies, the notes of saves under way), so the folder is made readable by
// its owner alone (0700).
namespace StateFolder {

// The folder's path; it need not exist.
QString path();

// The named subfolder of the state folder (or the folder itself for an empty name), made
// with mode 0700 where missing; empty when it cannot be made.
QString ensure(const QString &subfolder = QString());

} // namespace StateFolder
