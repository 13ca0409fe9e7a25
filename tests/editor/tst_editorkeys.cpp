/*
 * Sends key presses to the picture of an editor window and checks which Tools item is checked,
 * what the status panel says and what zoom is shown. Each test builds its own fixture, so no tool,
 * zoom or figure carries over from one test or data row to the next. The expected results are read
 * back through the menu and the labels, as a user would see them, with the map's own state
 * consulted for figures and for the map's name.
 */
#include "editor_support.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace {

QAction *action(const EditorFixture &f, const char *name)
{
    return f.child<QAction>(name);
}

// The tool whose Tools item is checked, by its item's name.
QString checkedTool(const EditorFixture &f)
{
    // The first checked item wins, so two items checked at once would go unnoticed here.
    for (const char *name : {"mnuFigNum5", "mnuFigNum6", "mnuFigNum7", "mnuCursor"}) {
        if (action(f, name)->isChecked())
            return QLatin1String(name);
    }
    // With nothing checked the result is empty and matches none of the names the tests expect, so
    // the comparison fails.
    return QString();
}

} // namespace

class tst_EditorKeys : public QObject
{
    Q_OBJECT

private slots:
    // With the picture focused one key picks a tool, as its Tools item does (the first
    // status panel says so), and + and - zoom; modified, the keys do nothing.
    void oneKeyTools_data()
    {
        QTest::addColumn<int>("start"); // the tool checked before the key
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("zoom");
        // The value streamed into a row must have the column's exact type, hence the flags type
        // here and the int casts around the keys.
        const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("R") << 0 << int(Qt::Key_R) << none << QStringLiteral("mnuFigNum5")
                           << QStringLiteral("Drawing Mode - Rectangle !")
                           << QStringLiteral("100%");
        QTest::newRow("Shift+R") << 0 << int(Qt::Key_R) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << QStringLiteral("mnuFigNum5")
                                 << QStringLiteral("Drawing Mode - Rectangle !")
                                 << QStringLiteral("100%");
        QTest::newRow("C") << 0 << int(Qt::Key_C) << none << QStringLiteral("mnuFigNum6")
                           << QStringLiteral("Drawing Mode - Circle !") << QStringLiteral("100%");
        // This row and the next start from a drawing tool, so a switch away from one is covered
        // too; S could show no change from the cursor tool.
        QTest::newRow("P") << 5 << int(Qt::Key_P) << none << QStringLiteral("mnuFigNum7")
                           << QStringLiteral("Drawing Mode - Line, draw Polygons !")
                           << QStringLiteral("100%");
        QTest::newRow("S") << 6 << int(Qt::Key_S) << none << QStringLiteral("mnuCursor")
                           << QStringLiteral("Creating Mode !") << QStringLiteral("100%");
        QTest::newRow("+") << 5 << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                           << QStringLiteral("mnuFigNum5")
                           << QStringLiteral("Drawing Mode - Rectangle !")
                           << QStringLiteral("150%");
        QTest::newRow("= (+ without Shift)")
                << 5 << int(Qt::Key_Equal) << none << QStringLiteral("mnuFigNum5")
                << QStringLiteral("Drawing Mode - Rectangle !") << QStringLiteral("150%");
        QTest::newRow("keypad +") << 0 << int(Qt::Key_Plus)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << QStringLiteral("mnuCursor")
                                  << QStringLiteral("Creating Mode !") << QStringLiteral("150%");
        // One step down divides by 1.5, as one step up multiplies by it: 100 / 1.5 is 66.7, shown
        // as 67%.
        QTest::newRow("-") << 0 << int(Qt::Key_Minus) << none << QStringLiteral("mnuCursor")
                           << QStringLiteral("Creating Mode !") << QStringLiteral("67%");
        QTest::newRow("Ctrl+P does nothing")
                << 5 << int(Qt::Key_P) << Qt::KeyboardModifiers(Qt::ControlModifier)
                << QStringLiteral("mnuFigNum5") << QStringLiteral("Drawing Mode - Rectangle !")
                << QStringLiteral("100%");
        QTest::newRow("Alt+C does nothing")
                << 0 << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::AltModifier)
                << QStringLiteral("mnuCursor") << QStringLiteral("Creating Mode !")
                << QStringLiteral("100%");
    }
    void oneKeyTools()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, tool);
        QFETCH(QString, status);
        QFETCH(QString, zoom);
        EditorFixture f;
        f.openWithTool(start);
        f.display()->setFocus();
        // If the window system withholds the focus, the test stops here and not at a misleading
        // tool mismatch below.
        QVERIFY(f.display()->hasFocus());
        QTest::keyClick(f.display(), Qt::Key(key), modifiers);
        QCOMPARE(checkedTool(f), tool);
        QCOMPARE(f.status(), status);
        QCOMPARE(f.labelText("lblZoom"), zoom);
    }

    // The keys pick nothing and zoom nothing while their commands are not offered: no
    // picture was asked for yet.
    void keysWaitForTheirCommands()
    {
        EditorFixture f;
        QVERIFY(!action(f, "mnuFigNum5")->isEnabled());
        f.display()->setFocus();
        // The state is compared once, after all four keys: none of them leads back to the cursor
        // tool, so a tool picked by any would still show. S is left out because its tool is the
        // one already checked.
        for (const Qt::Key key : {Qt::Key_R, Qt::Key_C, Qt::Key_P, Qt::Key_Plus})
            QTest::keyClick(f.display(), key);
        QCOMPARE(checkedTool(f), QStringLiteral("mnuCursor"));
        QCOMPARE(f.status(), QStringLiteral("Open an Image !"));
        QCOMPARE(f.labelText("lblZoom"), QStringLiteral("100%"));
    }

    // A figure under way: R, C or P pick their tools as the menu does, abandoning a figure
    // of another kind.
    void keyDuringAFigure()
    {
        EditorFixture f;
        f.openWithTool(5);
        f.move({20, 20});
        f.press({20, 20});
        f.move({60, 50});
        // The figure has to be under way before the key, or the 0 expected afterwards would prove
        // nothing.
        QCOMPARE(f.map.drawing().drawState, qint16(1));
        f.display()->setFocus();
        QTest::keyClick(f.display(), Qt::Key_C);
        QCOMPARE(checkedTool(f), QStringLiteral("mnuFigNum6"));
        QCOMPARE(f.map.drawing().drawState, qint16(0));
        // The button was still down when the tool changed; its late release must not store the
        // abandoned rectangle or start a circle.
        f.release({60, 50});
        QCOMPARE(f.map.figureCount(), 0);
    }

    // What is typed into a text box stays there: the keys are the picture's alone.
    void textBoxKeepsItsKeys()
    {
        EditorFixture f;
        f.openWithTool(5);
        auto *name = f.child<QLineEdit>("txtName");
        name->setFocus();
        QVERIFY(name->hasFocus());
        name->selectAll();
        // Keys that leaked through would show: the last letter, s, would leave the cursor tool
        // checked, and two zoom steps up against one down would not return to 100%.
        QTest::keyClicks(name, QStringLiteral("RCPS+-=rcps"));
        QCOMPARE(name->text(), QStringLiteral("RCPS+-=rcps"));
        QCOMPARE(checkedTool(f), QStringLiteral("mnuFigNum5"));
        QCOMPARE(f.labelText("lblZoom"), QStringLiteral("100%"));
        // The name reaches the document as it is typed, with the text box still focused.
        QCOMPARE(f.map.document().map().name, QStringLiteral("RCPS+-=rcps"));
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT is included below
// the main function.
QTEST_MAIN(tst_EditorKeys)
#include "tst_editorkeys.moc"
