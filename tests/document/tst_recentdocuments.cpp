// File > Open Recent in the main window: the documents opened and saved, newest first, ten
// at most, kept in the settings file for the next start; opening one through the question
// about unsaved changes; one that no longer exists; Clear List. Each test keeps its settings
// in a config folder of its own.

#include "document/frmimmain.h"
#include "document/mainwindowdocument.h"
#include "document/recentdocuments.h"
#include "formats/settings.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

using namespace Toolkit;
using namespace Qt::StringLiterals;

namespace {

struct Fixture : MainWindowFixture
{
    QString page(int n) const { return pages.filePath(QStringLiteral("page%1.htm").arg(n)); }
    // Writes page n and opens it through File > Open.
    void open(int n)
    {
        QVERIFY(TestFiles::writeBytes(page(n), QByteArray("<P>page ") + QByteArray::number(n)));
        platform.answerFile(page(n));
        main.ui.mnuOpen->trigger();
        QCOMPARE(main.documentName(), page(n));
    }
    QMenu *menu() const { return main.ui.mnuOpenRecent; }
    // The captions of the menu's items, separators as "-".
    QStringList items() const
    {
        QStringList captions;
        for (const QAction *action : menu()->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }
    QAction *item(const char *name) const { return main.findChild<QAction *>(QLatin1String(name)); }
};

} // namespace

class tst_RecentDocuments : public QObject
{
    Q_OBJECT

    QTemporaryDir config;

private slots:
    void init()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        QFile::remove(Settings::fileName());
    }

    // Opened and saved documents, newest first and each once, numbered &1 to &9 and 1&0;
    // the eleventh and twelfth push the oldest out.
    void orderAndLimit()
    {
        Fixture f;
        QCOMPARE(f.items(), QStringList {QStringLiteral("&Clear List")});
        QVERIFY(!f.item("mnuClearRecent")->isEnabled());
        QVERIFY(f.item("mnuOpenRecentItem")->isEnabled());

        for (int n = 1; n <= 3; ++n)
            f.open(n);
        f.open(1);
        QCOMPARE(f.main.recentDocuments().paths(), (QStringList {f.page(1), f.page(3), f.page(2)}));
        QCOMPARE(f.items(),
                 (QStringList {u"&1 "_s + f.page(1), u"&2 "_s + f.page(3), u"&3 "_s + f.page(2),
                               u"-"_s, QStringLiteral("&Clear List")}));
        QVERIFY(f.item("mnuClearRecent")->isEnabled());

        // Save As names another file, which goes first.
        f.platform.answerFile(f.page(20));
        f.main.ui.mnuSaveAs->trigger();
        QCOMPARE(f.main.recentDocuments().paths().first(), f.page(20));

        for (int n = 4; n <= 12; ++n)
            f.open(n);
        QStringList expected;
        for (int n = 12; n >= 4; --n)
            expected << f.page(n);
        expected << f.page(20);
        QCOMPARE(f.main.recentDocuments().paths(), expected);
        QCOMPARE(f.item("mnuRecent1")->text(), u"&1 "_s + f.page(12));
        QCOMPARE(f.item("mnuRecent9")->text(), u"&9 "_s + f.page(4));
        QCOMPARE(f.item("mnuRecent10")->text(), u"1&0 "_s + f.page(20));
        QVERIFY(!f.item("mnuRecent11"));

        // Kept for the next start, in the user's config folder.
        QCOMPARE(Settings::fileName(), config.filePath(QStringLiteral("Kelvra/Kelvra.conf")));
        QVERIFY(QFile::exists(Settings::fileName()));
        Fixture next;
        QCOMPARE(next.main.recentDocuments().paths(), expected);
    }

    // The question about unsaved changes comes first, as for File > Open: Cancel keeps the
    // document, No opens the chosen one.
    void openingAskedFirst()
    {
        Fixture f;
        f.open(1);
        f.open(2);
        f.main.ui.MapsText1->setFocus();
        QTest::keyClicks(f.main.ui.MapsText1, QStringLiteral("changed "));
        f.platform.answerMessage(vbCancel);
        f.item("mnuRecent2")->trigger();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.lastMessage().text,
                 u"The text in ["_s + f.page(2)
                         + u"] has changed.\n\rDo you want to save the changes?"_s);
        QCOMPARE(f.main.documentName(), f.page(2));
        QVERIFY(f.main.docModified());

        f.platform.answerMessage(vbNo);
        f.item("mnuRecent2")->trigger();
        QCOMPARE(f.main.documentName(), f.page(1));
        QCOMPARE(f.main.documentText(), QStringLiteral("<P>page 1"));
        QVERIFY(!f.main.docModified());
        QCOMPARE(f.main.recentDocuments().paths(), (QStringList {f.page(1), f.page(2)}));
    }

    // A document that no longer exists: the message, and it goes from the list; the
    // document in the window stays.
    void aMissingDocument()
    {
        Fixture f;
        f.open(1);
        f.open(2);
        QVERIFY(QFile::remove(f.page(1)));
        f.item("mnuRecent2")->trigger();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(
                f.platform.lastMessage().text,
                u"Can't open file: "_s + f.page(1)
                        + u"\n\nIt no longer exists and is taken off the list of recent documents."_s);
        QCOMPARE(f.platform.lastMessage().style, vbOKOnly + vbExclamation);
        QCOMPARE(f.platform.lastMessage().title, QStringLiteral("Kelvra"));
        QCOMPARE(f.main.documentName(), f.page(2));
        QCOMPARE(f.main.recentDocuments().paths(), QStringList {f.page(2)});
        QCOMPARE(Settings().recentDocuments(), QStringList {f.page(2)});
    }

    // Clear List empties the list, for the next start too.
    void clearList()
    {
        Fixture f;
        f.open(1);
        f.open(2);
        f.item("mnuClearRecent")->trigger();
        QCOMPARE(f.main.recentDocuments().paths(), QStringList());
        QCOMPARE(f.items(), QStringList {QStringLiteral("&Clear List")});
        QVERIFY(!f.item("mnuClearRecent")->isEnabled());
        QCOMPARE(Settings().recentDocuments(), QStringList());
    }

    // The menu shows the list as the settings file holds it when it opens: what another
    // Kelvra running at the same time opened shows too.
    void anotherKelvrasDocuments()
    {
        Fixture f;
        f.open(1);
        {
            Settings other;
            other.setRecentDocuments({f.page(7), f.page(1)});
        }
        QMetaObject::invokeMethod(f.menu(), "aboutToShow");
        QCOMPARE(f.main.recentDocuments().paths(), (QStringList {f.page(7), f.page(1)}));
        QCOMPARE(f.item("mnuRecent1")->text(), u"&1 "_s + f.page(7));
    }

    // The captions: the number's mnemonic, the path's ampersands doubled, the middle of a
    // long path left out.
    void captions()
    {
        QCOMPARE(RecentDocuments::caption(3, QStringLiteral("/home/ann/R&D/map.htm")),
                 QStringLiteral("&3 /home/ann/R&&D/map.htm"));
        QCOMPARE(RecentDocuments::caption(10, QStringLiteral("/m.htm")),
                 QStringLiteral("1&0 /m.htm"));
        const QString longPath = QStringLiteral("/home/ann/") + QString(200, u'x')
                + QStringLiteral("/harbour.htm");
        const QString caption = RecentDocuments::caption(1, longPath);
        QCOMPARE(caption.size(), 3 + RecentDocuments::LongestShown);
        QVERIFY(caption.startsWith(QStringLiteral("&1 /home/ann/xxx")));
        QVERIFY(caption.endsWith(QStringLiteral("xxx/harbour.htm")));
        QVERIFY(caption.contains(QChar(0x2026)));
    }
};

QTEST_MAIN(tst_RecentDocuments)
#include "tst_recentdocuments.moc"
