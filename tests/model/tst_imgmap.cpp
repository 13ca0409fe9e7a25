#include "model/areatexts.h"
#include "model/imgmap.h"
#include "support/figuretables.h"
#include "support/recordingeditorview.h"

#include <QTest>

class tst_ImgMap : public QObject
{
    Q_OBJECT

private:
    // The dialog's OK: the figure just finished gets its link and joins the document's
    // areas, as the link dialog's step adds it.
    static void linkFigure(ImgMap &map, const QString &link)
    {
        if (const std::optional<MapArea> area = map.linkFinishedFigure(link, {}, {})) {
            MapState next = map.document().state();
            next.areas.append(*area);
            map.document().restore(next, -1);
        }
    }

    // Draws a polygon of `edges` kept edges plus the closing edge, as the line tool
    // stores them, and links it when link is given.
    static void drawPolygon(ImgMap &map, int edges, const QString &link)
    {
        for (int i = 0; i <= edges; ++i) {
            map.setDrawing({FigureKind::Line, 0, QPoint(i * 10, 0), QPoint(i * 10 + 10, 5)});
            map.storePolygonEdge();
        }
        map.dropClosingEdge();
        if (!link.isEmpty())
            linkFigure(map, link);
    }

private slots:
    // The five flags are the chosen mode's view: all False before the first choice, then
    // exactly the chosen one True; the map is written as disabled until a mode is chosen.
    void modeFlagsShowTheChosenMode_data()
    {
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("flagged");
        QTest::newRow("none") << QList<int> {} << int(JSMode::Disabled) << false;
        QTest::newRow("tool tips") << QList<int> {4} << int(JSMode::ToolTips) << true;
        QTest::newRow("the last choice holds") << QList<int> {3, 1} << int(JSMode::StatusBar) << true;
        QTest::newRow("disabled chosen") << QList<int> {2, 4, 0} << int(JSMode::Disabled) << true;
    }
    void modeFlagsShowTheChosenMode()
    {
        QFETCH(QList<int>, choices);
        QFETCH(int, expected);
        QFETCH(bool, flagged);
        ImgMap map;
        for (int mode : choices)
            map.document().setMode(JSMode(mode));
        QCOMPARE(int(map.document().mode()), expected);
        QCOMPARE(map.document().chosenMode().has_value(), flagged);
        int trueFlags = 0;
        for (int mode = 0; mode < 5; ++mode)
            trueFlags += map.modeFlag(JSMode(mode)) == Toolkit::True ? 1 : 0;
        QCOMPARE(trueFlags, flagged ? 1 : 0);
        if (flagged)
            QCOMPARE(map.modeFlag(JSMode(expected)), Toolkit::True);
    }

    void removeLastFigureWalksBackToThePreviousEndMarker()
    {
        ImgMap map;
        RecordingEditorView view;
        map.attachEditorView(&view);
        drawPolygon(map, 3, QStringLiteral("a")); // edges 0-2, marker at 2
        drawPolygon(map, 2, QStringLiteral("b")); // edges 3-4, marker at 4
        QCOMPARE(map.polyLineCount(), qint16(5));
        QCOMPARE(map.figureCount(), qint16(5));

        QVERIFY(map.RemoveLastFigure());
        QCOMPARE(map.polyLineCount(), qint16(3));
        QCOMPARE(map.figureCount(), qint16(3));
        QCOMPARE(map.polyLines()[2].Link, QStringLiteral("a"));
        QVERIFY(map.polyLines()[3].Link.isEmpty());
        QVERIFY(map.polyLines()[4].Link.isEmpty());
        QCOMPARE(view.calls, (QStringList {QStringLiteral("clear"), QStringLiteral("redraw")}));

        QVERIFY(map.RemoveLastFigure());
        QCOMPARE(map.polyLineCount(), qint16(0));
        QCOMPARE(map.figureCount(), qint16(0));
        QVERIFY(!map.RemoveLastFigure());
    }

    void removeLastFigureOfAnUnlinkedPolygonHasNoRow()
    {
        ImgMap map;
        map.setFigureType(FigureKind::Rectangle);
        map.storeFigure();
        linkFigure(map, QStringLiteral("r.htm")); // the dialog's OK
        drawPolygon(map, 2, QString()); // finished, not yet linked
        QCOMPARE(map.curPolygonCount(), qint16(3));
        QVERIFY(!map.RemoveLastFigure());
        QCOMPARE(map.figureCount(), qint16(1));
        QCOMPARE(map.curPolygonCount(), qint16(0));
        QVERIFY(map.RemoveLastFigure()); // the rectangle had its row
    }

    // A rectangle or circle whose dialog was closed by other means than its buttons
    // stays without a row: removing it must not take the row of the area before it.
    void removeLastFigureOfAnUnlinkedFigureHasNoRow_data()
    {
        QTest::addColumn<int>("figType");
        QTest::newRow("rectangle") << int(FigureKind::Rectangle);
        QTest::newRow("circle") << int(FigureKind::Circle);
    }
    void removeLastFigureOfAnUnlinkedFigureHasNoRow()
    {
        QFETCH(int, figType);
        ImgMap map;
        map.setFigureType(qint16(figType));
        map.storeFigure();
        linkFigure(map, QStringLiteral("first.htm"));
        map.storeFigure(); // its dialog closed by other means: no link, no row
        QVERIFY(!map.RemoveLastFigure());
        QCOMPARE(map.figureCount(), qint16(1));

        // A linked figure removed leaves no link behind in its slot, so the next
        // figure drawn there without a link has no row either.
        map.storeFigure();
        linkFigure(map, QStringLiteral("second.htm"));
        QVERIFY(map.RemoveLastFigure());
        map.storeFigure();
        QVERIFY(!map.RemoveLastFigure());
        QVERIFY(map.RemoveLastFigure());
        QCOMPARE(map.figureCount(), qint16(0));
    }

    void loneEdgePolygonLeavesTheTablesAsBefore()
    {
        ImgMap map;
        drawPolygon(map, 2, QStringLiteral("first"));
        const auto figures = map.figures();
        const auto polyLines = map.polyLines();
        const qint16 figureCount = map.figureCount();

        // Click A, right-click B: one edge stored, then removed as a lone edge.
        map.setDrawing({FigureKind::Line, 0, QPoint(1, 0), QPoint(2, 5)});
        map.storePolygonEdge();
        QCOMPARE(map.curPolygonCount(), qint16(1));
        QVERIFY(!map.RemoveLastFigure());
        map.clearCurPolygon();

        QCOMPARE(map.figureCount(), figureCount);
        QCOMPARE(map.polyLineCount(), qint16(2));
        for (int i = 0; i < figureCount; ++i) {
            QCOMPARE(map.figures()[i], figures[i]);
            QCOMPARE(map.polyLines()[i].Link, polyLines[i].Link);
        }
        QCOMPARE(map.polyLines()[1].Link, QStringLiteral("first"));
    }

    void resetLeavesNoStaleEndMarker()
    {
        ImgMap map;
        RecordingEditorView view;
        map.attachEditorView(&view);
        drawPolygon(map, 3, QStringLiteral("a"));
        drawPolygon(map, 2, QStringLiteral("b"));
        const int formerCount = map.polyLineCount();
        map.ResetFigureTables();
        QCOMPARE(map.figureCount(), qint16(0));
        QCOMPARE(map.polyLineCount(), qint16(0));
        for (int i = 0; i < formerCount; ++i) {
            QVERIFY(map.polyLines()[i].Link.isEmpty());
            QVERIFY(map.figures()[i].Link.isEmpty());
        }
        QCOMPARE(view.calls, (QStringList {QStringLiteral("clear"), QStringLiteral("disable")}));

        // A new polygon after the reset is removed alone: no old marker splits it.
        drawPolygon(map, 4, QStringLiteral("c"));
        QVERIFY(map.RemoveLastFigure());
        QCOMPARE(map.figureCount(), qint16(0));
    }

    // The polygon under way, abandoned or discarded with the map, leaves nothing behind.
    void unfinishedPolygonLeavesTheTables_data()
    {
        QTest::addColumn<int>("edges"); // edges clicked so far
        QTest::addColumn<bool>("reset"); // the map is discarded instead
        for (const int edges : {0, 1, 4}) {
            QTest::addRow("abandoned after %d edge(s)", edges) << edges << false;
            QTest::addRow("reset after %d edge(s)", edges) << edges << true;
        }
    }
    void unfinishedPolygonLeavesTheTables()
    {
        QFETCH(int, edges);
        QFETCH(bool, reset);
        ImgMap map;
        drawPolygon(map, 2, QStringLiteral("a"));
        map.setFigureType(FigureKind::Rectangle);
        map.storeFigure();
        const qint16 figuresBefore = map.figureCount();
        const qint16 polyLinesBefore = map.polyLineCount();
        for (int i = 0; i < edges; ++i) {
            map.setDrawing({FigureKind::Line, 0, QPoint(i, 0), QPoint(i + 1, 5)});
            map.storePolygonEdge();
        }
        map.setDrawState(1);

        if (reset) {
            map.ResetFigureTables();
            QCOMPARE(map.figureCount(), qint16(0));
            QCOMPARE(map.polyLineCount(), qint16(0));
            QCOMPARE(map.drawing().drawState, qint16(0));
        } else {
            QCOMPARE(map.abandonPolygon(), edges > 0);
            QCOMPARE(map.figureCount(), figuresBefore);
            QCOMPARE(map.polyLineCount(), polyLinesBefore);
            QCOMPARE(map.polyLines()[map.polyLineCount() - 1].Link, QStringLiteral("a"));
        }
        QCOMPARE(map.curPolygonCount(), qint16(0));
        for (int i = 0; i < edges; ++i)
            QVERIFY(map.curPolygon()[i].Link.isEmpty());
    }

    // The dialog's OK as one table operation: the figure just finished gets its data and
    // its row; a polygon gets its end marker and CurPolygon is emptied.
    void linkFinishedFigureGivesTheRow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("coords");
        QTest::newRow("rectangle") << 5 << " No: 4 Rectangle" << 1 << "10, 20, 60, 80";
        QTest::newRow("circle") << 6 << " No: 4 Circle" << 2 << "60, 80, 30";
        QTest::newRow("polygon") << 7 << " No: 4 Polygon" << 3 << "0, 0, 10, 5, 20, 5, 30, 5";
    }
    void linkFinishedFigureGivesTheRow()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(QString, coords);
        ImgMap map;
        if (type == FigureKind::Line) {
            drawPolygon(map, 2, QString());
        } else {
            map.setDrawing({qint16(type), 0, QPoint(60, 80), QPoint(10, 20)});
            map.storeFigure(30);
        }
        const std::optional<MapArea> area = map.linkFinishedFigure(
                QStringLiteral("a.htm"), QStringLiteral("_top"), QStringLiteral("hi"));
        QVERIFY(area);
        QCOMPARE(AreaTexts::areaRow(4, *area),
                 (AreaRow {text, icon, QStringLiteral("a.htm"), QStringLiteral("_top"), coords,
                           QStringLiteral("hi")}));
        QCOMPARE(map.curPolygonCount(), qint16(0));
        if (type == FigureKind::Line) {
            QCOMPARE(map.polyLines()[map.polyLineCount() - 1].Link, QStringLiteral("a.htm"));
            QCOMPARE(map.polyLines()[map.polyLineCount() - 1].Target, QStringLiteral("_top"));
        } else {
            QCOMPARE(map.figures()[0].Link, QStringLiteral("a.htm"));
            QCOMPARE(map.figures()[0].Message, QStringLiteral("hi"));
        }
        // Nothing left to link: no row.
        if (type != FigureKind::Line)
            map.RemoveLastFigure();
        QVERIFY(!map.linkFinishedFigure(QStringLiteral("b.htm"), {}, {}));
    }

    // The tools refuse a figure at the limit; the table operations stay within the
    // tables even when asked once more.
    void storingIntoFullTablesChangesNothing_data()
    {
        QTest::addColumn<int>("figType");
        QTest::newRow("rectangle") << int(FigureKind::Rectangle);
        QTest::newRow("edge") << int(FigureKind::Line);
    }
    void storingIntoFullTablesChangesNothing()
    {
        QFETCH(int, figType);
        ImgMap map;
        fillFigures(map, ImgMap::TableSize);
        map.setDrawing({qint16(figType), 0, QPoint(1, 2), QPoint(3, 4)});
        if (figType == FigureKind::Line)
            map.storePolygonEdge();
        else
            map.storeFigure();
        QCOMPARE(map.figureCount(), qint16(ImgMap::TableSize));
        QCOMPARE(map.polyLineCount(), qint16(0));
        QCOMPARE(map.curPolygonCount(), qint16(0));
        QCOMPARE(map.polyLines()[0], FigureRecord {});
    }

    void storeFigureCopiesTheDrawingState()
    {
        ImgMap map;
        map.setDrawing({FigureKind::Circle, 0, QPoint(100, 100), QPoint(130, 110)});
        map.storeFigure(30);
        const FigureRecord expected {6, 100, 100, 130, 110, 30, {}, {}, {}};
        QCOMPARE(map.figures()[0], expected);
        QCOMPARE(map.figureCount(), qint16(1));
    }
};

QTEST_APPLESS_MAIN(tst_ImgMap)
#include "tst_imgmap.moc"
