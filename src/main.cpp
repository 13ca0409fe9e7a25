#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "shell/commandline.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(AppInfo::title());
    QCoreApplication::setApplicationVersion(AppInfo::version());
}

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version need no window system: they answer from any terminal.
    if (CommandLine::asksForAnswer(argc, argv)) {
        QCoreApplication app(argc, argv);
        nameApplication();
        CommandLine::files(QCoreApplication::arguments(), QDir::currentPath());
        return 0;
    }

    // The shared state outlives the application object and every window.
    ImgMap map;
    QApplication app(argc, argv);
    nameApplication();
    const QStringList files
            = CommandLine::files(QCoreApplication::arguments(), QDir::currentPath());
    startKelvra(map, QCoreApplication::applicationDirPath(), files);
    return app.exec();
}
