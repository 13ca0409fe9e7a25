/*
 * Starts the program with a splash window that deletes itself on closing, so the returned pointer
 * is short-lived.
 */
#include "shell/startup.h"

#include "model/imgmap.h"
#include "shell/frmsplash.h"

frmSplash *startKelvra(ImgMap &map, const QString &programFolder, const QStringList &files)
{
    // Must precede the splash, whose constructor calls enterProgramFolder().
    map.setProgramFolder(programFolder);
    auto *splash = new frmSplash(map);
    splash->setStartFiles(files);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    return splash;
}
