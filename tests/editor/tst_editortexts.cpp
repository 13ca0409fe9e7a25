#include "editor_support.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

// The editor window's text boxes keep texts of any length: nothing typed or pasted is
// cut at Qt's default limit of 32767 characters, and Insert writes all of it.
class tst_EditorTexts : public QObject
{
    Q_OBJECT

private slots:
    void boxesKeepLongTexts_data()
    {
        QTest::addColumn<QString>("name");
        // The map name and the image attributes of the Options tab.
        for (const char *name : {"txtName", "txtAltDescript", "txtImgWidth", "txtImgHeight",
                                 "txtBorder", "txtHorSp", "txtVertSp", "cmbAlign"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void boxesKeepLongTexts()
    {
        QFETCH(QString, name);
        EditorFixture f;
        QLineEdit *box = f.window->findChild<QLineEdit *>(name);
        if (auto *combo = f.window->findChild<QComboBox *>(name))
            box = combo->lineEdit();
        QVERIFY(box);

        const QString pasted = QString(40000, QLatin1Char('w'));
        QGuiApplication::clipboard()->setText(pasted);
        box->clear();
        box->paste();
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("xyz"));
        QCOMPARE(box->text().size(), 40003);
        QCOMPARE(box->text(), pasted + QStringLiteral("xyz"));
    }

    void insertWritesTheWholeMapName()
    {
        EditorFixture f;
        f.openWithTool(5);
        f.drag({20, 20}, {120, 90});
        f.linkLastFigure(QStringLiteral("area.htm"));
        const QString name = QString(33000, QLatin1Char('m')) + QStringLiteral("End");
        f.child<QLineEdit>("txtName")->setText(name);
        f.window->InsertImageMap();
        QCOMPARE(f.owner.inserted.size(), 1);
        QVERIFY(f.owner.inserted.constFirst().contains(QStringLiteral("<MAP NAME=\"") + name
                                                       + QStringLiteral("\">")));
    }
};

QTEST_MAIN(tst_EditorTexts)
#include "tst_editortexts.moc"
