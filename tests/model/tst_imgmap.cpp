/*
 * Exercises the figure tables of ImgMap without a window: storing, linking, removing and resetting
 * figures, and choosing the script mode. Tests set the public drawing fields first and then call
 * storeFigure() or storePolygonEdge(), which copy them into the tables. Polygons occupy one slot
 * per edge in both Figures and PolyLines, with the edges of the current one also held in
 * CurPolygon, so much of the checking is about keeping the three counts in step. Where calls to
 * the view matter, a RecordingEditorView is attached and its call list compared.
 */
#include "model/imgmap.h"
#include "support/recordingeditorview.h"

#include <QTest>

// Each test function builds its own ImgMap, so the tests can run singly or in any order.
class tst_ImgMap : public QObject
{
    Q_OBJECT

private:
    // Draws a polygon of `edges` kept edges plus the closing edge, as the line tool
    // stores them, and links it when link is given.
    static void drawPolygon(ImgMap &map, int edges, const QString &link)
    {
        map.FigureType = FigureKind::Line;
        // The bound is inclusive: edges + 1 edges are stored, the last being the closing one. Edge
        // i runs from (10i, 0) to (10i + 10, 5), so the edges do not join up, and a coordinate
        // text shows whether a start or an end point was used.
        for (int i = 0; i <= edges; ++i) {
            map.StartX = qint16(i * 10);
            map.StartY = 0;
            map.EndX = qint16(i * 10 + 10);
            map.EndY = 5;
            map.storePolygonEdge();
        }
        // Takes the closing edge out of PolyLines and Figures but leaves it in CurPolygon. With
        // edges = 2 on an empty map the counts end as 2 and 2, while CurPolygonCount is 3.
        --map.PolyLineCount;
        --map.FigureCount;
        if (!link.isEmpty()) {
            // A link on the last kept edge is the end marker that separates this polygon from the
            // next one in PolyLines. At least one kept edge is needed, or the index would be -1 on
            // an empty map.
            map.PolyLines[map.PolyLineCount - 1].Link = link;
            map.CurPolygon[map.CurPolygonCount - 1].Link = link;
            map.clearCurPolygon();
        }
    }

private slots:
    void activeModeFollowsTheFixedOrder_data()
    {
        QTest::addColumn<QList<int>>("trueFlags");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("flagged");
        // With no flag set activeMode() falls back to Disabled; only flaggedMode() tells this
        // apart from a Disabled flag that is really set.
        QTest::newRow("none") << QList<int> {} << int(JSMode::Disabled) << false;
        QTest::newRow("tool tips") << QList<int> {4} << int(JSMode::ToolTips) << true;
        // The numbers are given as 3, 1 on purpose of the check: the flag at 1 wins by its place
        // in the fixed order, not by being set first.
        QTest::newRow("status bar before text area")
                << QList<int> {3, 1} << int(JSMode::StatusBar) << true;
        QTest::newRow("disabled first") << QList<int> {0, 2, 4} << int(JSMode::Disabled) << true;
    }
    void activeModeFollowsTheFixedOrder()
    {
        QFETCH(QList<int>, trueFlags);
        QFETCH(int, expected);
        QFETCH(bool, flagged);
        ImgMap map;
        // The positions in this array are the numbers used in trueFlags, so its order must not
        // change without changing the rows.
        Toolkit::Bool16 *flags[] = {&map.JSDisabled, &map.JSStatusBar, &map.JSSwitchImages,
                                    &map.JSTextArea, &map.JSToolTips};
        for (int f : trueFlags)
            *flags[f] = Toolkit::True;
        QCOMPARE(int(map.activeMode()), expected);
        QCOMPARE(map.flaggedMode().has_value(), flagged);
    }

    void setModeLeavesExactlyOneFlag()
    {
        ImgMap map;
        map.JSDisabled = Toolkit::True;
        map.setMode(JSMode::TextArea);
        QCOMPARE(map.JSTextArea, Toolkit::True);
        // One sum covers the other four flags, including JSDisabled, which was set beforehand and
        // has to be cleared by setMode().
        QCOMPARE(map.JSDisabled + map.JSStatusBar + map.JSSwitchImages + map.JSToolTips, 0);
    }

    void removeLastFigureWalksBackToThePreviousEndMarker()
    {
        ImgMap map;
        RecordingEditorView view;
        map.editorView = &view;
        drawPolygon(map, 3, QStringLiteral("a")); // edges 0-2, marker at 2
        drawPolygon(map, 2, QStringLiteral("b")); // edges 3-4, marker at 4
        QCOMPARE(map.PolyLineCount, qint16(5));
        QCOMPARE(map.FigureCount, qint16(5));

        // The walk back starts at edge 4 and stops at the marker on edge 2, so edges 3 and 4 go
        // and both counts drop from 5 to 3.
        QVERIFY(map.RemoveLastFigure());
        QCOMPARE(map.PolyLineCount, qint16(3));
        QCOMPARE(map.FigureCount, qint16(3));
        QCOMPARE(map.PolyLines[2].Link, QStringLiteral("a"));
        QVERIFY(map.PolyLines[3].Link.isEmpty());
        QVERIFY(map.PolyLines[4].Link.isEmpty());
        QCOMPARE(view.calls, (QStringList {QStringLiteral("clear"), QStringLiteral("redraw")}));

        QVERIFY(map.RemoveLastFigure());
        QCOMPARE(map.PolyLineCount, qint16(0));
        QCOMPARE(map.FigureCount, qint16(0));
        // With the tables empty there is nothing to remove, and the result is false.
        QVERIFY(!map.RemoveLastFigure());
    }

    void removeLastFigureOfAnUnlinkedPolygonHasNoRow()
    {
        ImgMap map;
        map.FigureType = FigureKind::Rectangle;
        map.storeFigure();
        map.Figures[0].Link = QStringLiteral("r.htm"); // linked through the dialog's OK
        drawPolygon(map, 2, QString()); // finished, not yet linked
        QCOMPARE(map.CurPolygonCount, qint16(3));
        // The result tells the caller whether a list row has to go too. This polygon never got a
        // link, so all its edges leave the tables but the answer is false.
        QVERIFY(!map.RemoveLastFigure());
        QCOMPARE(map.FigureCount, qint16(1));
        QCOMPARE(map.CurPolygonCount, qint16(0));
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
        map.FigureType = qint16(figType);
        map.storeFigure();
        map.Figures[0].Link = QStringLiteral("first.htm");
        map.storeFigure(); // its dialog closed by other means: no link, no row
        QVERIFY(!map.RemoveLastFigure());
        QCOMPARE(map.FigureCount, qint16(1));

        // A linked figure removed leaves no link behind in its slot, so the next
        // figure drawn there without a link has no row either.
        map.storeFigure();
        map.Figures[1].Link = QStringLiteral("second.htm");
        QVERIFY(map.RemoveLastFigure());
        map.storeFigure();
        // Slot 1 held second.htm a moment ago. If that link had survived, this figure would
        // wrongly count as having a row.
        QVERIFY(!map.RemoveLastFigure());
        QVERIFY(map.RemoveLastFigure());
        QCOMPARE(map.FigureCount, qint16(0));
    }

    void loneEdgePolygonLeavesTheTablesAsBefore()
    {
        ImgMap map;
        drawPolygon(map, 2, QStringLiteral("first"));
        const auto figures = map.Figures;
        const auto polyLines = map.PolyLines;
        const qint16 figureCount = map.FigureCount;

        // Click A, right-click B: one edge stored, then removed as a lone edge.
        map.StartX = 1;
        map.EndX = 2;
        // FigureType is still Line from drawPolygon(). The edge lands in slot 2, directly behind
        // the marker of the first polygon in slot 1.
        map.storePolygonEdge();
        QCOMPARE(map.CurPolygonCount, qint16(1));
        QVERIFY(!map.RemoveLastFigure());
        // The test empties the current polygon itself here, in the role of the caller that handles
        // the lone edge.
        map.CurPolygonCount = 0;

        QCOMPARE(map.FigureCount, figureCount);
        QCOMPARE(map.PolyLineCount, qint16(2));
        for (int i = 0; i < figureCount; ++i) {
            QCOMPARE(map.Figures[i], figures[i]);
            QCOMPARE(map.PolyLines[i].Link, polyLines[i].Link);
        }
        // Removing the lone edge must not walk on into the first polygon, so its end marker has to
        // be intact.
        QCOMPARE(map.PolyLines[1].Link, QStringLiteral("first"));
    }

    void resetLeavesNoStaleEndMarker()
    {
        ImgMap map;
        RecordingEditorView view;
        map.editorView = &view;
        drawPolygon(map, 3, QStringLiteral("a"));
        drawPolygon(map, 2, QStringLiteral("b"));
        // Read before the reset, which sets the count to 0; the loop below needs the old 5 to look
        // at each slot that was in use.
        const int formerCount = map.PolyLineCount;
        map.ResetFigureTables();
        QCOMPARE(map.FigureCount, qint16(0));
        QCOMPARE(map.PolyLineCount, qint16(0));
        for (int i = 0; i < formerCount; ++i) {
            QVERIFY(map.PolyLines[i].Link.isEmpty());
            QVERIFY(map.Figures[i].Link.isEmpty());
        }
        QCOMPARE(view.calls, (QStringList {QStringLiteral("clear"), QStringLiteral("disable")}));

        // A new polygon after the reset is removed alone: no old marker splits it.
        drawPolygon(map, 4, QStringLiteral("c"));
        // The new polygon fills slots 0 to 3. A marker left in slot 2 from the old map would stop
        // the walk there and leave three edges behind.
        QVERIFY(map.RemoveLastFigure());
        QCOMPARE(map.FigureCount, qint16(0));
    }

    // The polygon under way, abandoned or discarded with the map, leaves nothing behind.
    void unfinishedPolygonLeavesTheTables_data()
    {
        QTest::addColumn<int>("edges"); // edges clicked so far
        QTest::addColumn<bool>("reset"); // the map is discarded instead
        // Three edge counts times two endings give six rows. Zero edges covers a polygon that was
        // begun but has no edge stored yet.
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
        map.FigureType = FigureKind::Rectangle;
        // The rectangle uses a slot in Figures but none in PolyLines, so the counts differ, 3
        // against 2. Abandoning four edges must bring them back from 7 and 6, each to its own
        // former value.
        map.storeFigure();
        const ImgMap before = map;
        map.FigureType = FigureKind::Line;
        for (int i = 0; i < edges; ++i) {
            map.StartX = qint16(i);
            map.EndX = qint16(i + 1);
            map.storePolygonEdge();
        }
        map.DrawState = 1;

        if (reset) {
            map.ResetFigureTables();
            QCOMPARE(map.FigureCount, qint16(0));
            QCOMPARE(map.PolyLineCount, qint16(0));
            QCOMPARE(map.DrawState, qint16(0));
        } else {
            // The result says whether there was an edge to take back, so it is false for zero
            // edges.
            QCOMPARE(map.abandonPolygon(), edges > 0);
            QCOMPARE(map.FigureCount, before.FigureCount);
            QCOMPARE(map.PolyLineCount, before.PolyLineCount);
            QCOMPARE(map.PolyLines[map.PolyLineCount - 1].Link, QStringLiteral("a"));
        }
        QCOMPARE(map.CurPolygonCount, qint16(0));
        for (int i = 0; i < edges; ++i)
            QVERIFY(map.CurPolygon[i].Link.isEmpty());
    }

    // The dialog's OK as one table operation: the figure just finished gets its data and
    // its row; a polygon gets its end marker and CurPolygon is emptied.
    void linkFinishedFigureGivesTheRow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("coords");
        // The drag below runs from (60, 80) to (10, 20), so the rectangle text is reordered, while
        // the circle keeps its start point as centre and adds the radius.
        QTest::newRow("rectangle") << 5 << " No: 4 Rectangle" << 1 << "10, 20, 60, 80";
        QTest::newRow("circle") << 6 << " No: 4 Circle" << 2 << "60, 80, 30";
        // Four points come from three edges: the text is built with the closing edge still in
        // CurPolygon, although PolyLines keeps only two. Its end gives the final 30, 5.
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
            map.FigureType = qint16(type);
            map.StartX = 60;
            map.StartY = 80;
            map.EndX = 10;
            map.EndY = 20;
            map.Radius = 30;
            map.storeFigure();
        }
        const std::optional<AreaRow> row = map.linkFinishedFigure(
                QStringLiteral("a.htm"), QStringLiteral("_top"), QStringLiteral("hi"), 4);
        // Stops the test when no row came back, so the dereference on the next line never meets an
        // empty optional.
        QVERIFY(row);
        QCOMPARE(*row,
                 (AreaRow {text, icon, QStringLiteral("a.htm"), QStringLiteral("_top"), coords,
                           QStringLiteral("hi")}));
        QCOMPARE(map.CurPolygonCount, qint16(0));
        if (type == FigureKind::Line) {
            // For a polygon the data goes to the last kept edge, which thereby becomes its end
            // marker.
            QCOMPARE(map.PolyLines[map.PolyLineCount - 1].Link, QStringLiteral("a.htm"));
            QCOMPARE(map.PolyLines[map.PolyLineCount - 1].Target, QStringLiteral("_top"));
        } else {
            QCOMPARE(map.Figures[0].Link, QStringLiteral("a.htm"));
            QCOMPARE(map.Figures[0].Message, QStringLiteral("hi"));
        }
        // Nothing left to link: no row.
        if (type != FigureKind::Line)
            map.FigureCount = 0;
        // For the polygon the emptied CurPolygon is enough to give no row, though its edges are
        // still in the tables. A rectangle or circle stays the last figure after linking, so its
        // count was set to 0 by hand above.
        QVERIFY(!map.linkFinishedFigure(QStringLiteral("b.htm"), {}, {}, 5));
    }

    void storeFigureCopiesTheDrawingState()
    {
        ImgMap map;
        map.FigureType = FigureKind::Circle;
        map.StartX = 100;
        map.StartY = 100;
        map.EndX = 130;
        map.EndY = 110;
        map.Radius = 30;
        map.storeFigure();
        // The values follow the field order type, start, end, radius, and the three last fields
        // must be empty. The radius is copied, not computed: the distance from (100, 100) to (130,
        // 110) is about 31.6, not 30.
        const FigureRecord expected {6, 100, 100, 130, 110, 30, {}, {}, {}};
        QCOMPARE(map.Figures[0], expected);
        QCOMPARE(map.FigureCount, qint16(1));
    }
};

QTEST_APPLESS_MAIN(tst_ImgMap)
#include "tst_imgmap.moc"
