#include "model/imgmap.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The shared state outlives the application object and every window.
    ImgMap map;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvra"));
    QApplication::setApplicationVersion(QStringLiteral("4.0"));
    StartKelvra(map, QCoreApplication::applicationDirPath());
    return app.exec();
}
