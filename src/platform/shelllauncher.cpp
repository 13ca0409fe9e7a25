#include "platform/shelllauncher.h"

int ShellLauncher::run(QWidget *, const QString &, const QString &)
{
    return 31;
}
