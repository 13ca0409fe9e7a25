#include "editor/gridcommands.h"
#include "editor/gridsizedialog.h"
#include "editor/outputboxes.h"
#include "editor_support.h"
#include "formats/settings.h"
#include "model/mapdocument.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

namespace {

QAction *action(const EditorFixture &f, const char *name)
{
    return f.child<QAction>(name);
}

QCheckBox *box(const EditorFixture &f, const char *name)
{
    return f.child<QCheckBox>(name);
}

// The editor closed and opened again over the same map and settings: the next window.
void reopen(EditorFixture &f)
{
    f.map.setCloseProceed(Toolkit::True);
    f.window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.map.setCloseProceed(Toolkit::False);
    f.window = frmImageMap::LoadImageMap(&f.owner, f.map, &f.owner);
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
}

void click(QCheckBox *check)
{
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
}

// The Kelvra.conf keys of the editor and their values as written.
QMap<QString, QString> kept(const EditorFixture &f)
{
    QMap<QString, QString> values;
    QSettings file(f.settings.file(), QSettings::IniFormat);
    for (const QString &key : file.allKeys())
        values.insert(key, file.value(key).toString());
    return values;
}

} // namespace

class tst_EditorSettings : public QObject
{
    Q_OBJECT

private slots:
    // The grid, snapping and the output boxes as the user leaves them are written into
    // Kelvra.conf of the user's config folder at once, and the next window starts so.
    void keptForTheNextWindow()
    {
        EditorFixture f;
        QVERIFY(!QFile::exists(f.settings.file()));
        QCOMPARE(Settings::fileName(), f.settings.file());
        action(f, "mnuShowGrid")->trigger();
        action(f, "mnuSnapToAreas")->trigger();
        action(f, "mnuGridSize")->trigger();
        auto *size = dynamic_cast<GridSizeDialog *>(f.scripted.lastModal());
        QVERIFY(size);
        size->txtGridSize->setText(QStringLiteral("25"));
        QTest::mouseClick(size->cmdGridOK, Qt::LeftButton);
        f.window->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        click(box(f, "chkModernHtml"));
        click(box(f, "chkScaleMap"));
        const QMap<QString, QString> written {
                {GridCommands::ShowGridKey, QStringLiteral("true")},
                {GridCommands::SnapToAreasKey, QStringLiteral("true")},
                {GridCommands::GridSizeKey, QStringLiteral("25")},
                {OutputBoxes::ModernHtmlKey, QStringLiteral("true")},
                {OutputBoxes::ScaleMapKey, QStringLiteral("true")}};
        QCOMPARE(kept(f), written);

        reopen(f);
        QVERIFY(action(f, "mnuShowGrid")->isChecked());
        QVERIFY(!action(f, "mnuSnapToGrid")->isChecked());
        QVERIFY(action(f, "mnuSnapToAreas")->isChecked());
        QCOMPARE(f.display()->grid(), 25);
        QVERIFY(box(f, "chkModernHtml")->isChecked());
        QVERIFY(box(f, "chkScaleMap")->isChecked());
        QVERIFY(box(f, "chkScaleMap")->isEnabled());
        // The new window's map takes the boxes it shows.
        QVERIFY(f.map.document().map().modernHtml);
        QVERIFY(f.map.document().map().scaleMap);

        // Turned off again, and kept off.
        action(f, "mnuShowGrid")->trigger();
        click(box(f, "chkModernHtml"));
        reopen(f);
        QVERIFY(!action(f, "mnuShowGrid")->isChecked());
        QCOMPARE(f.display()->grid(), 0);
        QVERIFY(!box(f, "chkModernHtml")->isChecked());
        QVERIFY(!f.map.document().map().modernHtml);
        QCOMPARE(kept(f).value(GridCommands::ShowGridKey), QStringLiteral("false"));
        QCOMPARE(kept(f).value(OutputBoxes::ModernHtmlKey), QStringLiteral("false"));
    }

    // A map read back from a page shows its own style in the boxes; what the user chose
    // stays kept.
    void aReadMapKeepsTheChoice()
    {
        EditorFixture f;
        Map modern = f.map.document().map();
        modern.modernHtml = true;
        modern.scaleMap = true;
        f.map.document().setAttributes(modern);
        QVERIFY(box(f, "chkModernHtml")->isChecked());
        QVERIFY(box(f, "chkScaleMap")->isChecked());
        QVERIFY(kept(f).isEmpty());
        reopen(f);
        QVERIFY(!box(f, "chkModernHtml")->isChecked());
    }

    // What the file holds that is no value of its setting reads as the default.
    void keptValuesOutOfRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("grid"); // the grid shown afterwards, 0: none
        QTest::newRow("size 1") << GridCommands::GridSizeKey << QStringLiteral("1") << 10;
        QTest::newRow("size 501") << GridCommands::GridSizeKey << QStringLiteral("501") << 10;
        QTest::newRow("size 2") << GridCommands::GridSizeKey << QStringLiteral("2") << 2;
        QTest::newRow("size 500") << GridCommands::GridSizeKey << QStringLiteral("500") << 500;
        QTest::newRow("size no number") << GridCommands::GridSizeKey << QStringLiteral("ten") << 10;
        QTest::newRow("shown no flag") << GridCommands::ShowGridKey << QStringLiteral("yes") << 0;
    }
    void keptValuesOutOfRange()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, grid);
        EditorFixture f;
        {
            Settings settings;
            if (key != GridCommands::ShowGridKey)
                settings.setValue(GridCommands::ShowGridKey, true);
            settings.setValue(key, value);
        }
        reopen(f);
        QCOMPARE(f.display()->grid(), grid);
        QCOMPARE(action(f, "mnuShowGrid")->isChecked(), grid > 0);
    }
};

QTEST_MAIN(tst_EditorSettings)
#include "tst_editorsettings.moc"
