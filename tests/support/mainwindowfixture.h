#pragma once

#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "editor/frmimagemap.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"
#include "support/programfolder.h"
#include "support/testfiles.h"

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// The main window shown over a program folder of its own and a folder holding a picture
// (harbour.png, 240 x 160) to open in the editor. Leaving closes what is still open: the
// scripted dialogs, then the editor without asking about its map.
struct MainWindowFixture
{
    ImgMap map;
    TestProgramFolder folder {map};
    ScriptedPlatform platform;
    QTemporaryDir pages;
    frmIMmain main {map};
    QString picture;

    MainWindowFixture()
    {
        QImage image(240, 160, QImage::Format_RGB32);
        image.fill(QColor(0xe8, 0xf0, 0xf8));
        picture = pages.filePath(QStringLiteral("harbour.png"));
        image.save(picture);
        main.show();
    }
    ~MainWindowFixture()
    {
        for (const auto &dialog : platform.modalDialogs)
            if (dialog)
                dialog->close();
        map.setCloseProceed(Toolkit::True);
        if (frmImageMap *open = frmImageMap::openWindow())
            open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window made active and text opened as the document page.htm, from its file
    // (clean, nothing to undo). A null text opens nothing.
    void openActive(const QString &text)
    {
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        if (text.isNull())
            return;
        const QString path = pages.filePath(QStringLiteral("page.htm"));
        QVERIFY(TestFiles::writeBytes(path, text.toUtf8()));
        platform.answerFile(path);
        main.document().OpenDocument();
        QCOMPARE(main.documentText(), text);
    }
};
