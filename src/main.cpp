#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The shared state outlives the application object and every window.
    ImgMap map;
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppInfo::title());
    QApplication::setApplicationVersion(AppInfo::version());
    startKelvra(map, QCoreApplication::applicationDirPath());
    return app.exec();
}
