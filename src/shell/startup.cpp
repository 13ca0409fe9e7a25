#include "shell/startup.h"

#include "model/imgmap.h"
#include "shell/frmsplash.h"

frmSplash *StartKelvra(ImgMap &map, const QString &programFolder)
{
    map.setProgramFolder(programFolder);
    auto *splash = new frmSplash(map);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    return splash;
}
