/*
 * Positions dialogs on the primary screen and builds icon buttons whose pictures come from
 * resources compiled into the program.
 */
#include "links/dialogsupport.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function and must not be used
// inside one.
static void initLinkResources()
{
    Q_INIT_RESOURCE(links);
}

namespace DialogSupport {

void centreOnScreen(QWidget *dialog, const QSize &designSize)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Uses the design size, not the current one: 480 wide on a 1920-pixel screen gives an offset
    // of 720.
    dialog->move(area.x() + (area.width() - designSize.width()) / 2,
                 area.y() + (area.height() - designSize.height()) / 2);
}

QPushButton *pictureButton(QWidget *parent, const QString &objectName, const QString &picture,
                           const QString &name)
{
    initLinkResources();
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setIcon(QIcon(QStringLiteral(":/links/") + picture));
    button->setIconSize(QSize(20, 20));
    button->setAccessibleName(name);
    button->setToolTip(name);
    // Keeps a focused button from becoming the default, so Enter still goes to the one the dialog
    // chose.
    button->setAutoDefault(false);
    return button;
}

} // namespace DialogSupport
