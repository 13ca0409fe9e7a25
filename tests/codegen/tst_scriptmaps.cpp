#include "codegen/mapgenerator.h"
#include "editor/imagepaths.h"
#include "model/areatexts.h"

#include <QTest>

#include <initializer_list>

// The three script generators: switching images, text area messages and tool tips,
// each as whole blocks for a small map and for an empty one.
namespace {

const QString CrLf = QStringLiteral("\r\n");

QStringList lines(std::initializer_list<QStringView> texts)
{
    QStringList list;
    for (const QStringView text : texts)
        list << text.toString();
    return list;
}

QString homePageLine()
{
    return QStringLiteral("<!-- ") + AppInfo::homePageAddress() + QStringLiteral(" -->");
}

AreaRow row(int position, qint16 type, const QString &coords, const QString &link,
            const QString &target, const QString &message)
{
    AreaRow r;
    r.text = AreaTexts::rowText(position, type);
    r.icon = AreaTexts::iconIndex(type);
    r.coords = coords;
    r.link = link;
    r.target = target;
    r.message = message;
    return r;
}

// The picture C:\Pics\logo.gif, 300 x 200, and no attributes besides the name.
MapDescription logoMap(JSMode mode, bool fileNameOnly)
{
    MapDescription map;
    map.name = QStringLiteral("MyImageMap");
    map.imageWidth = QStringLiteral("300");
    map.imageHeight = QStringLiteral("200");
    map.pictureWidth = QStringLiteral("300");
    map.pictureHeight = QStringLiteral("200");
    map.fileNameOnly = fileNameOnly;
    map.pictureFileName = ImagePaths::ImageFileName(QStringLiteral("C:\\Pics\\logo.gif"));
    map.pictureFileUrl = ImagePaths::ImageFileURL(QStringLiteral("C:\\Pics\\logo.gif"));
    map.mode = mode;
    return map;
}

// A rectangle, a circle with a target and a polygon; the circle's datum is empty.
void addThreeAreas(MapDescription &map, const QString &first, const QString &third)
{
    map.rows << row(1, FigureKind::Rectangle, QStringLiteral("10, 10, 60, 50"),
                    QStringLiteral("one.html"), QString(), first)
             << row(2, FigureKind::Circle, QStringLiteral("100, 80, 25"),
                    QStringLiteral("two.html"), QStringLiteral("_blank"), QString())
             << row(3, FigureKind::Line, QStringLiteral("0, 0, 40, 0, 20, 30, 0, 0"),
                    QStringLiteral("three.html"), QString(), third);
}

// The tool tip script, from its comment line to the division before the image line.
QStringList toolTipScript()
{
    return lines({
            u"",
            u"<script language=\"JavaScript\">",
            u"<!-- Hide from old browsers",
            u"// Functions onMouseOver - Tool Tip Messages",
            u"",
            u"if (!document.layers&&!document.all) event=\"test\"",
            u"",
            u" function showtip(current,e,text) {",
            u"",
            u"      if (document.all) {",
            u"           thetitle=text.split('<br>')",
            u"         if (thetitle.length>1) {",
            u"             thetitles=''",
            u"        for (i=0;i<thetitle.length;i++)",
            u"             thetitles+=thetitle[i]",
            u"             current.title=thetitles",
            u"      }",
            u"       else",
            u"             current.title=text",
            u"    }",
            u"  else if (document.layers) {",
            u"           document.tooltip.document.write('<layer bgColor=lightyellow "
            u"style=\"border:1px solid black; font-size:12px;\">'+text+'</layer>')",
            u"           document.tooltip.document.close()",
            u"           document.tooltip.left=e.pageX+5",
            u"           document.tooltip.top=e.pageY+5",
            u"           document.tooltip.visibility = \"show\"",
            u"      }",
            u"    }",
            u"",
            u" function hidetip() {",
            u"",
            u"      if (document.layers)",
            u"          document.tooltip.visibility = \"hidden\"",
            u"     }",
            u"",
            u"// End Functions onMouseOver - Tool Tip Messages",
            u"// -->",
            u"</script>",
            u"",
            u"<!-- Begin Image Map -->",
            u"<DIV ID=\"tooltip\" style=\"position:absolute; visibility:hidden\"></DIV>",
    });
}

} // namespace

// Line by line first (the failure names the line), then byte for byte, so the presence
// or absence of the final CR LF counts too.
#define COMPARE_BLOCK(actual, expected)                                                            \
    do {                                                                                           \
        const QString block_ = (actual);                                                           \
        const QStringList expected_ = (expected);                                                  \
        QCOMPARE(block_.split(CrLf), expected_);                                                   \
        QCOMPARE(block_, expected_.join(CrLf));                                                    \
    } while (false)

class tst_ScriptMaps : public QObject
{
    Q_OBJECT

private slots:
    // The default and row images are written as the picture is: name only or file URL.
    void switchingImagesBlock_data()
    {
        QTest::addColumn<bool>("fileNameOnly");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("off");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("third");
        QTest::newRow("file URL") << false << QStringLiteral("file:///C|/Pics/logo.gif")
                                  << QStringLiteral("file:///C|/Pics/off.gif")
                                  << QStringLiteral("file:///C|/Pics/one.gif")
                                  << QStringLiteral("file:///home/ann/three.gif");
        QTest::newRow("file name only")
                << true << QStringLiteral("logo.gif") << QStringLiteral("off.gif")
                << QStringLiteral("one.gif") << QStringLiteral("three.gif");
    }
    void switchingImagesBlock()
    {
        QFETCH(bool, fileNameOnly);
        QFETCH(QString, picture);
        QFETCH(QString, off);
        QFETCH(QString, first);
        QFETCH(QString, third);
        MapDescription map = logoMap(JSMode::SwitchImages, fileNameOnly);
        map.defaultContent = QStringLiteral("C:\\Pics\\off.gif");
        addThreeAreas(map, QStringLiteral("C:\\Pics\\one.gif"),
                      QStringLiteral("/home/ann/three.gif"));

        const QString home = homePageLine();
        const QString origSrc = QStringLiteral("origimage.src = \"%1\";").arg(off);
        const QString src1 = QStringLiteral("image1on.src = \"%1\";").arg(first);
        const QString src3 = QStringLiteral("image3on.src = \"%1\";").arg(third);
        const QString image = QStringLiteral("<IMG SRC=\"%1\" USEMAP=\"#MyImageMap\" WIDTH=300 "
                                             "HEIGHT=200 BORDER=0>")
                                      .arg(picture);
        const QString altimg = QStringLiteral("<IMG SRC=\"%1\" name=\"altimg\">").arg(off);
        COMPARE_BLOCK(MapGenerator::InsertSwitchingImagesMap(map),
                      lines({
                              u"<!-- This Image Map was created by Kelvra -->",
                              home,
                              u"",
                              u"<script language=\"JavaScript\">",
                              u"<!-- Hide from old browsers",
                              u"// Functions onMouseOver - Switching Images",
                              u"",
                              u"origimage = new Image();",
                              origSrc,
                              u"image1on = new Image();",
                              src1,
                              u"image2on = new Image();",
                              u"image2on.src = \"\";",
                              u"image3on = new Image();",
                              src3,
                              u"",
                              u" function imageon(name)    {",
                              u"        document.altimg.src = eval(name + \"on.src\");",
                              u" }",
                              u"",
                              u" function imageoff(name)   {",
                              u"        document.altimg.src = eval(name + \".src\");",
                              u" }",
                              u"",
                              u" function on(name)    {",
                              u"        imageon(name);",
                              u" }",
                              u"",
                              u" function off(name)   {",
                              u"        imageoff(name);",
                              u" }",
                              u"",
                              u"// End Functions onMouseOver - Switching Images",
                              u"// -->",
                              u"</script>",
                              u"",
                              u"<!-- Begin Image Map -->",
                              image,
                              u"<MAP NAME=\"MyImageMap\">",
                              u"<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" HREF=\"one.html\" "
                              u"onMouseOver=\"on('image1');\"  onmouseout=\"off('origimage')\">",
                              u"<AREA SHAPE=CIRCLE COORDS=\"100, 80, 25\" HREF=\"two.html\" "
                              u"TARGET=\"_blank\" onMouseOver=\"on('image2');\"  "
                              u"onmouseout=\"off('origimage')\">",
                              u"<AREA SHAPE=POLYGON COORDS=\"0, 0, 40, 0, 20, 30, 0, 0\" "
                              u"HREF=\"three.html\" onMouseOver=\"on('image3');\"  "
                              u"onmouseout=\"off('origimage')\">",
                              u"</MAP>",
                              u"<!-- End Image Map-->",
                              u"",
                              u"<P>",
                              u"<!-- Default Image -->",
                              altimg,
                              u"<!-- End Default Image -->",
                              u"", // the block ends with CR LF
                      }));
        // The conversion works on copies.
        QCOMPARE(map.defaultContent, QStringLiteral("C:\\Pics\\off.gif"));
        QCOMPARE(map.rows.at(0).message, QStringLiteral("C:\\Pics\\one.gif"));
    }

    void switchingImagesWithoutAreas()
    {
        MapDescription map = logoMap(JSMode::SwitchImages, true);
        const QString home = homePageLine();
        // No default yet: the sources are written empty.
        COMPARE_BLOCK(MapGenerator::InsertSwitchingImagesMap(map),
                      lines({
                              u"<!-- This Image Map was created by Kelvra -->",
                              home,
                              u"",
                              u"<script language=\"JavaScript\">",
                              u"<!-- Hide from old browsers",
                              u"// Functions onMouseOver - Switching Images",
                              u"",
                              u"origimage = new Image();",
                              u"origimage.src = \"\";",
                              u"",
                              u" function imageon(name)    {",
                              u"        document.altimg.src = eval(name + \"on.src\");",
                              u" }",
                              u"",
                              u" function imageoff(name)   {",
                              u"        document.altimg.src = eval(name + \".src\");",
                              u" }",
                              u"",
                              u" function on(name)    {",
                              u"        imageon(name);",
                              u" }",
                              u"",
                              u" function off(name)   {",
                              u"        imageoff(name);",
                              u" }",
                              u"",
                              u"// End Functions onMouseOver - Switching Images",
                              u"// -->",
                              u"</script>",
                              u"",
                              u"<!-- Begin Image Map -->",
                              u"<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 "
                              u"BORDER=0>",
                              u"<MAP NAME=\"MyImageMap\">",
                              u"</MAP>",
                              u"<!-- End Image Map-->",
                              u"",
                              u"<P>",
                              u"<!-- Default Image -->",
                              u"<IMG SRC=\"\" name=\"altimg\">",
                              u"<!-- End Default Image -->",
                              u"",
                      }));
    }

    void textAreaBlock()
    {
        MapDescription map = logoMap(JSMode::TextArea, true);
        map.defaultContent = QStringLiteral("Point at a part of the picture");
        addThreeAreas(map, QStringLiteral("Our home page"), QStringLiteral("Ann's \"shop\""));
        const QString home = homePageLine();
        COMPARE_BLOCK(MapGenerator::InsertTextAreaMap(map),
                      lines({
                              u"<!-- This Image Map was created by Kelvra -->",
                              home,
                              u"",
                              u"<script language=\"JavaScript\">",
                              u"<!-- Hide from old browsers",
                              u"// Functions onMouseOver - TextArea Messages",
                              u"",
                              u" function MakeArray(n) {",
                              u"",
                              u"   this.length = n;",
                              u"   for (var i = 1; i <= n; i++) {",
                              u"       this[i] = 0",
                              u"   }",
                              u"       return this;",
                              u" }",
                              u"",
                              u"  var TAreaTips = new MakeArray(1);",
                              u"  TAreaTips[1] = \"Point at a part of the picture\";",
                              u"  TAreaTips[2] = \"Our home page\";",
                              u"  TAreaTips[3] = \"\";",
                              u"  TAreaTips[4] = \"Ann's \"shop\"\";",
                              u"",
                              u" function writeTip(imgIndex ){",
                              u"      document.TAreaTipsForm.Tips.value=(TAreaTips[imgIndex]);",
                              u"  }",
                              u"",
                              u"// End Functions onMouseOver - TextArea Messages",
                              u"// -->",
                              u"</script>",
                              u"",
                              u"<!-- Begin Image Map -->",
                              u"<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 "
                              u"BORDER=0>",
                              u"<MAP NAME=\"MyImageMap\">",
                              u"<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" HREF=\"one.html\" "
                              u"onMouseOver=\"writeTip(2);return true\"  "
                              u"onmouseout=\"writeTip(1)\">",
                              u"<AREA SHAPE=CIRCLE COORDS=\"100, 80, 25\" HREF=\"two.html\" "
                              u"TARGET=\"_blank\" onMouseOver=\"writeTip(3);return true\"  "
                              u"onmouseout=\"writeTip(1)\">",
                              u"<AREA SHAPE=POLYGON COORDS=\"0, 0, 40, 0, 20, 30, 0, 0\" "
                              u"HREF=\"three.html\" onMouseOver=\"writeTip(4);return true\"  "
                              u"onmouseout=\"writeTip(1)\">",
                              u"</MAP>",
                              u"<!-- End Image Map-->",
                              u"",
                              u"<P>",
                              u"<!-- Textarea: -->",
                              u"<FORM NAME=\"TAreaTipsForm\"><TEXTAREA NAME=\"Tips\" ROWS=5 "
                              u"COLS=55 value=\"\" wrap=virtual scroll=0 scrollbars=0>Point at a "
                              u"part of the picture</TEXTAREA>",
                              u"</FORM>",
                              u"<!-- End Textarea -->", // no line break after it
                      }));
    }

    void textAreaWithoutAreas()
    {
        MapDescription map = logoMap(JSMode::TextArea, false);
        map.defaultContent = QStringLiteral("Hello");
        const QString home = homePageLine();
        COMPARE_BLOCK(MapGenerator::InsertTextAreaMap(map),
                      lines({
                              u"<!-- This Image Map was created by Kelvra -->",
                              home,
                              u"",
                              u"<script language=\"JavaScript\">",
                              u"<!-- Hide from old browsers",
                              u"// Functions onMouseOver - TextArea Messages",
                              u"",
                              u" function MakeArray(n) {",
                              u"",
                              u"   this.length = n;",
                              u"   for (var i = 1; i <= n; i++) {",
                              u"       this[i] = 0",
                              u"   }",
                              u"       return this;",
                              u" }",
                              u"",
                              u"  var TAreaTips = new MakeArray(1);",
                              u"  TAreaTips[1] = \"Hello\";",
                              u"",
                              u" function writeTip(imgIndex ){",
                              u"      document.TAreaTipsForm.Tips.value=(TAreaTips[imgIndex]);",
                              u"  }",
                              u"",
                              u"// End Functions onMouseOver - TextArea Messages",
                              u"// -->",
                              u"</script>",
                              u"",
                              u"<!-- Begin Image Map -->",
                              u"<IMG SRC=\"file:///C|/Pics/logo.gif\" USEMAP=\"#MyImageMap\" "
                              u"WIDTH=300 HEIGHT=200 BORDER=0>",
                              u"<MAP NAME=\"MyImageMap\">",
                              u"</MAP>",
                              u"<!-- End Image Map-->",
                              u"",
                              u"<P>",
                              u"<!-- Textarea: -->",
                              u"<FORM NAME=\"TAreaTipsForm\"><TEXTAREA NAME=\"Tips\" ROWS=5 "
                              u"COLS=55 value=\"\" wrap=virtual scroll=0 "
                              u"scrollbars=0>Hello</TEXTAREA>",
                              u"</FORM>",
                              u"<!-- End Textarea -->",
                      }));
    }

    void toolTipBlock()
    {
        MapDescription map = logoMap(JSMode::ToolTips, false);
        addThreeAreas(map, QStringLiteral("Next page"), QStringLiteral("Line<br>break"));
        const QStringList expected
                = lines({u"<!-- This Image Map was created by Kelvra -->", homePageLine()})
                + toolTipScript()
                + lines({
                        u"<IMG SRC=\"file:///C|/Pics/logo.gif\" USEMAP=\"#MyImageMap\" "
                        u"WIDTH=300 HEIGHT=200 BORDER=0>",
                        u"<MAP NAME=\"MyImageMap\">",
                        u"<AREA SHAPE=RECT COORDS=\"10, 10, 60, 50\" HREF=\"one.html\" "
                        u"onMouseOver=\"showtip(this,event,'Next page')\" "
                        u"onmouseout=\"hidetip()\">",
                        u"<AREA SHAPE=CIRCLE COORDS=\"100, 80, 25\" HREF=\"two.html\" "
                        u"TARGET=\"_blank\" onMouseOver=\"showtip(this,event,'')\" "
                        u"onmouseout=\"hidetip()\">",
                        u"<AREA SHAPE=POLYGON COORDS=\"0, 0, 40, 0, 20, 30, 0, 0\" "
                        u"HREF=\"three.html\" onMouseOver=\"showtip(this,event,'Line<br>break')\" "
                        u"onmouseout=\"hidetip()\">",
                        u"</MAP>", u"<!-- End Image Map-->", u"",
                        u"", // an empty line ends the block: CR LF twice
                });
        COMPARE_BLOCK(MapGenerator::InsertToolTipMap(map), expected);
    }

    void toolTipWithoutAreas()
    {
        MapDescription map = logoMap(JSMode::ToolTips, true);
        const QStringList expected
                = lines({u"<!-- This Image Map was created by Kelvra -->", homePageLine()})
                + toolTipScript()
                + lines({
                        u"<IMG SRC=\"logo.gif\" USEMAP=\"#MyImageMap\" WIDTH=300 HEIGHT=200 "
                        u"BORDER=0>",
                        u"<MAP NAME=\"MyImageMap\">",
                        u"</MAP>",
                        u"<!-- End Image Map-->",
                        u"",
                        u"",
                });
        COMPARE_BLOCK(MapGenerator::InsertToolTipMap(map), expected);
    }

    // Every area line calls its script, whatever its datum; the standard map's ALT is
    // never written by a script generator.
    void scriptAreaLinesAlwaysCarryTheirCalls_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("mouseAttrs");
        QTest::newRow("switching images")
                << int(JSMode::SwitchImages)
                << QStringLiteral(
                           " onMouseOver=\"on('image2');\"  onmouseout=\"off('origimage')\"");
        QTest::newRow("text area")
                << int(JSMode::TextArea)
                << QStringLiteral(
                           " onMouseOver=\"writeTip(3);return true\"  onmouseout=\"writeTip(1)\"");
        QTest::newRow("tool tips")
                << int(JSMode::ToolTips)
                << QStringLiteral(
                           " onMouseOver=\"showtip(this,event,'')\" onmouseout=\"hidetip()\"");
    }
    void scriptAreaLinesAlwaysCarryTheirCalls()
    {
        QFETCH(int, mode);
        QFETCH(QString, mouseAttrs);
        MapDescription map = logoMap(JSMode(mode), true);
        map.rows << row(1, FigureKind::Rectangle, QStringLiteral("1, 2, 3, 4"),
                        QStringLiteral("a.html"), QString(), QStringLiteral("x"))
                 << row(2, FigureKind::Circle, QStringLiteral("5, 6, 7"), QString(), QString(),
                        QString());
        const QString block = MapGenerator::generate(map);
        QVERIFY(block.contains(QStringLiteral("\r\n<AREA SHAPE=CIRCLE COORDS=\"5, 6, 7\" HREF=\"\"")
                               + mouseAttrs + QStringLiteral(">\r\n</MAP>\r\n")));
        QVERIFY(!block.contains(QStringLiteral(" ALT=")));
    }
};

QTEST_APPLESS_MAIN(tst_ScriptMaps)
#include "tst_scriptmaps.moc"
