#include "platform/dialogsupport.h"

#include <QIcon>
#include <QPushButton>

static void initLinkResources()
{
    Q_INIT_RESOURCE(links);
}

namespace DialogSupport {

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
    button->setAutoDefault(false);
    return button;
}

QString pictureFilter()
{
    return QStringLiteral("JPG and GIF Files(*.jpg;*.gif)|*.jpg;*.gif|JPG Files(*.jpg)|*.jpg|GIF "
                          "Files(*.Gif)|*.Gif|");
}

} // namespace DialogSupport
