/*
 * Sets up the map, user files and folder memory before the splash window is created.
 */
#include "shell/startup.h"

#include "formats/userfiles.h"
#include "model/imgmap.h"
#include "platform/platform.h"
#include "shell/frmsplash.h"
#include "shell/rememberedfolders.h"

frmSplash *startKelvra(ImgMap &map, const QString &programFolder, const QStringList &files)
{
    map.setProgramFolder(programFolder);
    UserFiles::settle(programFolder);
    static RememberedFolders folders;
    platform().keepFoldersIn(&folders);
    auto *splash = new frmSplash(map);
    splash->setStartFiles(files);
    // The splash deletes itself on closing, so the returned pointer is valid only until then.
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    return splash;
}
