#include "links/linkdialogs.h"

#include "links/linkdialoghost.h"
#include "model/imgmap.h"

namespace LinkDialogs {

void openNewLink(ImgMap &map, LinkDialogHost &host, qint16 figType)
{
    Q_UNUSED(map);
    Q_UNUSED(host);
    Q_UNUSED(figType);
}

void areaListDoubleClicked(ImgMap &map, LinkDialogHost &host)
{
    Q_UNUSED(map);
    Q_UNUSED(host);
}

void EditAreaData(ImgMap &map, LinkDialogHost &host)
{
    Q_UNUSED(map);
    Q_UNUSED(host);
}

void openJavaScriptOptions(ImgMap &map, LinkDialogHost &host)
{
    Q_UNUSED(map);
    Q_UNUSED(host);
}

} // namespace LinkDialogs
