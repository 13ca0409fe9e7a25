#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"

#include <QDialog>
#include <QTest>

using namespace Toolkit;

class tst_Platform : public QObject
{
    Q_OBJECT

private slots:
    void filterStringsBecomeQtFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("picture filter with trailing bar")
                << QStringLiteral(
                           "JPG and GIF Files(*.jpg;*.gif)|*.jpg;*.gif|JPG Files(*.jpg)|*.jpg|"
                           "GIF Files(*.Gif)|*.Gif|")
                << QStringList {QStringLiteral("JPG and GIF Files(*.jpg;*.gif) (*.jpg *.gif)"),
                                QStringLiteral("JPG Files(*.jpg) (*.jpg)"),
                                QStringLiteral("GIF Files(*.Gif) (*.Gif)")};
        QTest::newRow("document filter without trailing bar")
                << QStringLiteral("HTML(*.html)|*.html|All Files(*.*)|*.*")
                << QStringList {QStringLiteral("HTML(*.html) (*.html)"),
                                QStringLiteral("All Files(*.*) (*.*)")};
        QTest::newRow("empty") << QString() << QStringList {};
    }
    void filterStringsBecomeQtFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(Platform::qtFilters(filter), expected);
    }

    void scriptedSideInstallsItselfAndRecords()
    {
        Platform *before = &platform();
        {
            ScriptedPlatform scripted;
            QCOMPARE(&platform(), &scripted);
            scripted.answerMessage(vbNo);
            QCOMPARE(platform().messageBox(nullptr, QStringLiteral("Delete?"), vbYesNo + vbQuestion,
                                           QStringLiteral("Kelvra")),
                     vbNo);
            // Unscripted answers take the first button and are counted.
            QCOMPARE(platform().messageBox(nullptr, QStringLiteral("Note"),
                                           vbOKOnly + vbInformation, QStringLiteral("Kelvra")),
                     vbOK);
            QCOMPARE(scripted.unscriptedAnswers, 1);
            QCOMPARE(scripted.messages.size(), 2);
            QCOMPARE(scripted.messages[0].text, QStringLiteral("Delete?"));
            QCOMPARE(scripted.messages[0].buttons(), vbYesNo);
            QCOMPARE(scripted.messages[0].icon(), vbQuestion);
            QCOMPARE(scripted.lastMessage().icon(), vbInformation);

            FileDialogRequest request {QStringLiteral("Open"),
                                       QStringLiteral("All(*.*)|*.*"),
                                       QStringLiteral("htm"),
                                       QString(),
                                       false,
                                       true};
            scripted.answerFile(QStringLiteral("/tmp/a.htm"));
            const FileDialogResult chosen = platform().openFileDialog(nullptr, request);
            QVERIFY(!chosen.cancelled);
            QCOMPARE(chosen.path, QStringLiteral("/tmp/a.htm"));
            const FileDialogResult cancelled = platform().saveFileDialog(nullptr, request);
            QVERIFY(cancelled.cancelled);
            QCOMPARE(cancelled.error(), CancelError);
            QCOMPARE(scripted.fileDialogs.size(), 2);
            QVERIFY(scripted.fileDialogs[1].save);
            QCOMPARE(scripted.fileDialogs[1].request.defaultExtension, QStringLiteral("htm"));

            QCOMPARE(platform().shellExecute(nullptr, QStringLiteral("Open"), QStringLiteral("x")),
                     42);
            scripted.shellResults.push_back(31);
            QCOMPARE(platform().shellExecute(nullptr, QStringLiteral("Print"), QStringLiteral("y")),
                     31);
            QCOMPARE(scripted.shellRequests[1].verb, QStringLiteral("Print"));

            platform().setMousePointer(vbHourglass);
            platform().setMousePointer(vbDefault);
            QCOMPARE(scripted.pointerHistory, (QList<int> {vbHourglass, vbDefault}));
        }
        QCOMPARE(&platform(), before);
    }

    void scriptedModalDialogStaysOpenForTheTest()
    {
        ScriptedPlatform scripted;
        auto *dialog = new QDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        bool handled = false;
        scripted.modalHandlers.push_back(
                [&handled](QDialog *shown) { handled = shown->isVisible(); });
        platform().runModal(dialog);
        QVERIFY(handled);
        QCOMPARE(scripted.lastModal(), dialog);
        QVERIFY(dialog->isModal());
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(scripted.lastModal(), nullptr);
    }
};

QTEST_MAIN(tst_Platform)
#include "tst_platform.moc"
