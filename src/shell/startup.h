#pragma once

#include <QString>
#include <QStringList>

class ImgMap;
class frmSplash;

// Kelvra's start: records the program folder and its drive in the map, settles where this
// user's saved URLs and temporary copies live (UserFiles), lets the file dialogs open in
// the folders the last run used (RememberedFolders), then shows the splash window
// without blocking; the splash shows the main window at its first tick, which then opens
// the files (absolute paths) as frmIMmain::openFiles() does.
// The map belongs to the caller and must outlive every window.
frmSplash *startKelvra(ImgMap &map, const QString &programFolder, const QStringList &files = {});
