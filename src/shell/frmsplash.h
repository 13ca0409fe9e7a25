#pragma once

#include "document/frmimmain.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class ImgMap;
class QFrame;
class QLabel;
class QTimer;

// The controls of the splash window, each carrying its name as objectName: the frame
// with the two pictures, the product name, the version and "Loading ...". Timer1 belongs
// to the window.
struct SplashUi
{
    QFrame *Frame1 = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Picture2 = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *Label7 = nullptr;

    void setupUi(QWidget *window);
};

// frmSplash: the splash window shown while Kelvra starts. Its timer runs from the
// window's creation; at the first tick it creates the main window, closes itself (which
// gives the main window its caption), shows the main window and has it open the start
// files. The hourglass it sets stays until the main window becomes active.
class frmSplash : public QWidget
{
public:
    static constexpr int SplashMilliseconds = 3000;

    explicit frmSplash(ImgMap &map, QWidget *parent = nullptr);

    SplashUi ui;
    QTimer *Timer1 = nullptr;

    // The main window made at the timer's tick (nullptr before, and once it is gone).
    frmIMmain *mainWindow() const { return main; }
    // The files the main window opens once it is shown (the command line's).
    void setStartFiles(const QStringList &files) { startFiles = files; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void showMainWindow();

    ImgMap &map;
    QPointer<frmIMmain> main;
    QStringList startFiles;
};
