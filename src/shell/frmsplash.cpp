/*
 * Shows the start-up window and, after a single timer tick, replaces it with the main window. The
 * constructor builds the widgets, starts the timer and runs Form_Load; the tick needs the event
 * loop, so it arrives after all of that. showMainWindow then creates the main window and closes
 * the splash. The member main links the two: closeEvent reads it to tell the hand-over from an
 * early close.
 */
#include "shell/frmsplash.h"

#include "document/frmimmain.h"
#include "document/mainwindowui.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/dialogsupport.h"
#include "platform/platform.h"
#include "platform/toolkit.h"
#include "platform/windowplacement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

// Registers the resources explicitly, which is needed when they are linked in from a static
// library, and must happen before the first ":/main/" path is used. It is a global function
// because Q_INIT_RESOURCE cannot be used inside a namespace.
static void initSplashResources()
{
    Q_INIT_RESOURCE(main);
}

void SplashUi::setupUi(QWidget *window)
{
    initSplashResources();

    Frame1 = new QFrame(window);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Plain);
    Frame1->setLineWidth(1);

    Picture1 = newLabel(QString(), "Picture1", Frame1);
    Picture1->setPixmap(
            DialogSupport::sharpPicture(QStringLiteral(":/main/splashpicture.png"), window));
    Picture2 = newLabel(QString(), "Picture2", Frame1);
    Picture2->setPixmap(DialogSupport::sharpPicture(QStringLiteral(":/main/logo.png"), window));

    lblProductName = newLabel(QString(), "lblProductName", Frame1);
    QFont productFont = lblProductName->font();
    // A font sized in pixels reports a point size of -1, and scaling that would be meaningless. So
    // 10 points become 22, while 12 pixels become 24.
    if (productFont.pointSizeF() > 0)
        productFont.setPointSizeF(productFont.pointSizeF() * 2.2);
    else
        productFont.setPixelSize(productFont.pixelSize() * 2);
    productFont.setBold(true);
    lblProductName->setFont(productFont);
    lblVersion = newLabel(QString(), "lblVersion", Frame1);
    QFont versionFont = lblVersion->font();
    versionFont.setBold(true);
    lblVersion->setFont(versionFont);
    Label7 = newLabel(QStringLiteral("Loading ..."), "Label7", Frame1);

    auto *grid = new QGridLayout(Frame1);
    grid->setContentsMargins(16, 16, 16, 12);
    grid->setHorizontalSpacing(20);
    grid->addWidget(Picture1, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(lblProductName, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    // Row 2 holds no text of its own and takes the spare height beside the picture, which pushes
    // Label7 down to the picture's lower edge.
    grid->setRowStretch(2, 1);
    grid->addWidget(Label7, 3, 1, Qt::AlignBottom);
    grid->addWidget(Picture2, 4, 0, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(Frame1);
    window->setMinimumWidth(380);
}

frmSplash::frmSplash(ImgMap &map, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , map(map)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Closing the splash hands over to the main window; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    ui.setupUi(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(SplashMilliseconds);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::showMainWindow);
    Timer1->start();

    Form_Load();
}

void frmSplash::Form_Load()
{
    // This changes the current folder, so relative paths from the command line must have been made
    // absolute earlier.
    map.enterProgramFolder();
    adjustSize();
    centreOnScreen(this);
    platform().setMousePointer(Toolkit::vbHourglass);
    ui.lblProductName->setText(AppInfo::title());
    ui.lblVersion->setText(QStringLiteral("Version ") + AppInfo::version());
}

void frmSplash::showMainWindow()
{
    // Has to be set before close() below: closeEvent runs inside that call and, finding main,
    // gives the main window its title before it is shown. With no parent, the main window frees
    // itself through WA_DeleteOnClose.
    main = new frmIMmain(map);
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->setSplashWindow(this);
    close();
    main->show();
    main->offerUnsavedWork();
    if (!startFiles.isEmpty())
        main->openFiles(startFiles);
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    // Before its tick the splash is Kelvra's only window: closed by the window system
    // then, it would take its timer along and leave Kelvra running without a window.
    if (!main && event->spontaneous()) {
        // spontaneous() is true for closes that come from the window system, so a close() made by
        // the program still passes. Ignoring the event keeps the splash open and its timer running
        // until the tick.
        event->ignore();
        return;
    }
    if (main)
        main->setWindowTitle(AppInfo::title());
    QWidget::closeEvent(event);
}
