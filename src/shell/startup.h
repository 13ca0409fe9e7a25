#pragma once

#include <QString>

class ImgMap;
class frmSplash;

// Kelvra's start: records the program folder and its drive in the map, then shows the
// splash window without blocking; the splash shows the main window at its first tick.
// The map belongs to the caller and must outlive every window.
frmSplash *startKelvra(ImgMap &map, const QString &programFolder);
