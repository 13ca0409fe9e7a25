/*
 * Drives the map options dialog through its own widgets and checks both what it shows and what it
 * does to the text pane it was opened for. A test builds a ScriptedPlatform, then an Owner with a
 * shown window and pane, and gets the dialog from LoadMapOptions. It then types or clicks, reads
 * the box and the inch label, and presses cmdOK to compare the pane's wrap mode and edges. The
 * open dialog is state shared through openInstance() that could outlive a test, so Owner's
 * destructor clears it. Rules with many inputs sit in _data tables, one row per case.
 */
#include "document/frmmapoptions.h"
#include "platform/scriptedplatform.h"
#include "platform/toolkit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Toolkit;

namespace {

// The main window as the dialog sees it: the owner with its document pane MapsText1.
struct Owner
{
    // The window owns the pane, so only the window needs destroying. It is shown here because Qt
    // applies the layout on show, and the viewport has no settled geometry to measure before that.
    Owner()
    {
        window.setObjectName(QStringLiteral("frmIMmain"));
        MapsText1 = new QPlainTextEdit(&window);
        MapsText1->setObjectName(QStringLiteral("MapsText1"));
        (new QVBoxLayout(&window))->addWidget(MapsText1);
        window.resize(1600, 480); // room for the widest indentation, 960 pixels
        window.show();
    }
    ~Owner()
    {
        // This body runs before the window member is destroyed, so the dialog goes while the pane
        // it was given still exists. Left to the window's own cleanup, the pane, being the older
        // child, would be deleted first.
        if (frmMapOptions *dialog = frmMapOptions::openInstance())
            delete dialog;
    }
    // Left edge of the text area inside the pane. The frame may already take some pixels, so tests
    // read it before applying an indentation and compare the difference.
    int textLeft() const { return MapsText1->viewport()->geometry().left(); }

    QWidget window;
    QPlainTextEdit *MapsText1 = nullptr;
};

// Option buttons take clicks on their indicator and caption only.
void choose(QRadioButton *option)
{
    // A click goes to the centre of the widget by default, which can miss the caption when the
    // button is stretched wider than its text. Eight pixels from the left lands on the indicator.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    // A failed check leaves only this helper: the failure is recorded, but the calling test runs
    // on.
    QVERIFY(option->isChecked());
}

void closeDialog(frmMapOptions *dialog)
{
    QPointer<frmMapOptions> watch(dialog);
    QTest::mouseClick(dialog->ui.cmdClose, Qt::LeftButton);
    // No event loop runs between the click and the check, so a deletion posted with deleteLater()
    // would still be waiting. This delivers it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
}

} // namespace

class tst_MapOptions : public QObject
{
    Q_OBJECT

private slots:
    void indentationRules_data();
    void indentationRules();
    void typingReplacesTheSelectedInitialValue_data();
    void typingReplacesTheSelectedInitialValue();
    void opensBesideItsOwnerWithTheInitialValues();
    void activationRestoresTheArrow();
    void noWordWrapThenWrapToWindow();
    void indentationAppliedAsTwips_data();
    void indentationAppliedAsTwips();
    void reopeningStartsFromTheInitialValues();
};

// The columns are the text put into the box, the text it holds afterwards and the inch label. An
// accepted number is rounded to whole millimetres from 0 to 254; inches are that number over 25,
// cut to one decimal, so 7 / 25 = 0.28 shows 0.2. Multiples of 25 show no decimals. Refused input
// empties box and label.
void tst_MapOptions::indentationRules_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("inches");

    QTest::newRow("0") << "0"
                       << "0"
                       << "0";
    QTest::newRow("1") << "1"
                       << "1"
                       << "0.0";
    QTest::newRow("7: 0.28 cut") << "7"
                                 << "7"
                                 << "0.2";
    QTest::newRow("10") << "10"
                        << "10"
                        << "0.4";
    QTest::newRow("13: 0.52 cut") << "13"
                                  << "13"
                                  << "0.5";
    QTest::newRow("25: whole inch") << "25"
                                    << "25"
                                    << "1";
    QTest::newRow("26: 1.04 cut") << "26"
                                  << "26"
                                  << "1.0";
    QTest::newRow("250: whole inches") << "250"
                                       << "250"
                                       << "10";
    // 254 / 25 = 10.16 is cut to 10.1; an inch of 25.4 mm would have given exactly 10.
    QTest::newRow("254: the largest") << "254"
                                      << "254"
                                      << "10.1";
    QTest::newRow("255") << "255"
                         << ""
                         << "";
    QTest::newRow("300") << "300"
                         << ""
                         << "";
    QTest::newRow("-1") << "-1"
                        << ""
                        << "";
    QTest::newRow("abc") << "abc"
                         << ""
                         << "";
    QTest::newRow("12abc") << "12abc"
                           << ""
                           << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("2.5: half to even, down") << "2.5"
                                             << "2"
                                             << "0.0";
    QTest::newRow("3.5: half to even, up") << "3.5"
                                           << "4"
                                           << "0.1";
    QTest::newRow("2.6: nearest") << "2.6"
                                  << "3"
                                  << "0.1";
    QTest::newRow("007: leading zeros") << "007"
                                        << "7"
                                        << "0.2";
    QTest::newRow("spaces around") << " 12 "
                                   << "12"
                                   << "0.4";
    // Rounding comes before the range check, so -0.4 turns into 0 and is accepted although -1 is
    // refused.
    QTest::newRow("-0.4 rounds to 0") << "-0.4"
                                      << "0"
                                      << "0";
    QTest::newRow("254.4 rounds to 254") << "254.4"
                                         << "254"
                                         << "10.1";
    // Rounding half to even decides the upper limit too: 254.5 goes down to 254 and stays, while
    // 254.6 goes to 255 and is refused.
    QTest::newRow("254.5 rounds to 254") << "254.5"
                                         << "254"
                                         << "10.1";
    QTest::newRow("254.6 rounds to 255") << "254.6"
                                         << ""
                                         << "";
    QTest::newRow("beyond 16 bits") << "70000"
                                    << ""
                                    << "";
    // The half rounds to the even 32768, one above the largest signed 16-bit value, and must end
    // as an empty box like other refused input.
    QTest::newRow("32767.5 overflows") << "32767.5"
                                       << ""
                                       << "";
    QTest::newRow("infinity") << "inf"
                              << ""
                              << "";
    QTest::newRow("not a number") << "nan"
                                  << ""
                                  << "";
}

void tst_MapOptions::indentationRules()
{
    QFETCH(QString, entered);
    QFETCH(QString, box);
    QFETCH(QString, inches);

    // Locals are destroyed in reverse order, so the owner and its dialog are gone before the
    // platform is.
    ScriptedPlatform platform;
    Owner owner;
    frmMapOptions *dialog = frmMapOptions::LoadMapOptions(&owner.window, owner.MapsText1);
    // setText() emits textChanged but not textEdited, so the rules must hold for text set by code
    // as well. In the row for 0 the text does not change and no signal comes, so that row checks
    // the initial state.
    dialog->ui.txtIndentValue->setText(entered);

    QCOMPARE(dialog->ui.txtIndentValue->text(), box);
    QCOMPARE(dialog->ui.lblInchIndValue->text(), inches);
    QVERIFY(platform.messages.isEmpty());
}

// Keys arrive one at a time and the rules apply after each: 300 passes as 3 and 30 and is emptied
// at 300, while 07 passes as 0 and is then rewritten to 7.
void tst_MapOptions::typingReplacesTheSelectedInitialValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("inches");
    QTest::newRow("13") << "13"
                        << "13"
                        << "0.5";
    QTest::newRow("300 empties the box at its third digit") << "300"
                                                            << ""
                                                            << "";
    QTest::newRow("0 then 7") << "07"
                              << "7"
                              << "0.2";
}

void tst_MapOptions::typingReplacesTheSelectedInitialValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, inches);

    ScriptedPlatform platform;
    Owner owner;
    frmMapOptions *dialog = frmMapOptions::LoadMapOptions(&owner.window, owner.MapsText1);
    QCOMPARE(dialog->ui.txtIndentValue->selectedText(), QStringLiteral("0"));

    QTest::keyClicks(dialog->ui.txtIndentValue, typed);

    QCOMPARE(dialog->ui.txtIndentValue->text(), box);
    QCOMPARE(dialog->ui.lblInchIndValue->text(), inches);
}

void tst_MapOptions::opensBesideItsOwnerWithTheInitialValues()
{
    ScriptedPlatform platform;
    Owner owner;
    frmMapOptions *dialog = frmMapOptions::LoadMapOptions(&owner.window, owner.MapsText1);

    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isWindow());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), &owner.window);
    QVERIFY(dialog->windowHandle());
    QCOMPARE(dialog->windowHandle()->transientParent(), owner.window.windowHandle());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
    QCOMPARE(frmMapOptions::openInstance(), dialog);
    QVERIFY(dialog->inherits("frmMapOptions"));

    // A missing label gives a text that matches no expected caption, so the comparison fails with
    // a readable value instead of following a null pointer.
    const auto label = [dialog](const char *name) {
        auto *widget = dialog->findChild<QLabel *>(QLatin1String(name));
        return widget ? widget->text() : QStringLiteral("<missing>");
    };
    QCOMPARE(label("Label1"), QStringLiteral("Indentation :"));
    QCOMPARE(label("Label3"), QStringLiteral("mm"));
    QCOMPARE(label("lblInchIndValue"), QStringLiteral("0"));
    QCOMPARE(label("Label2"), QStringLiteral("Inch"));
    auto *txtIndentValue = dialog->findChild<QLineEdit *>(QStringLiteral("txtIndentValue"));
    QVERIFY(txtIndentValue);
    QCOMPARE(txtIndentValue->text(), QStringLiteral("0"));
    QCOMPARE(txtIndentValue->selectedText(), QStringLiteral("0"));
    auto *frame = dialog->findChild<QGroupBox *>(QStringLiteral("Frame1"));
    QVERIFY(frame);
    QCOMPARE(frame->title(), QStringLiteral("Image Maps Editor"));
    auto *wrap = frame->findChild<QRadioButton *>(QStringLiteral("optWrapToWin"));
    auto *noWrap = frame->findChild<QRadioButton *>(QStringLiteral("optNoWordWrap"));
    QVERIFY(wrap && noWrap);
    QCOMPARE(wrap->text(), QStringLiteral("Wrap to Widow"));
    QCOMPARE(noWrap->text(), QStringLiteral("No Word Wrap"));
    QVERIFY(wrap->isChecked());
    QVERIFY(!noWrap->isChecked());
    QVERIFY(dialog->findChild<QFrame *>(QStringLiteral("Line1")));
    QVERIFY(dialog->findChild<QFrame *>(QStringLiteral("Line2")));
    for (const char *name : {"cmdOK", "cmdClose"}) {
        auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button);
        QVERIFY(!button->icon().isNull());
        QVERIFY(!button->accessibleName().isEmpty());
    }

    // A second request while it is open brings the same dialog forward.
    dialog->ui.txtIndentValue->setText(QStringLiteral("20"));
    // The 20 must survive: an open dialog is returned without loading its initial values again.
    QCOMPARE(frmMapOptions::LoadMapOptions(&owner.window, owner.MapsText1), dialog);
    QCOMPARE(dialog->ui.txtIndentValue->text(), QStringLiteral("20"));
}

void tst_MapOptions::activationRestoresTheArrow()
{
    ScriptedPlatform platform;
    Owner owner;
    platform.setMousePointer(vbHourglass); // the main window's Preferences command
    frmMapOptions *dialog = frmMapOptions::LoadMapOptions(&owner.window, owner.MapsText1);
    dialog->activateWindow();
    // Activation arrives from the window system some time after the request, so the test waits
    // before reading the pointer.
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    QCOMPARE(platform.mousePointer(), vbDefault);
}

void tst_MapOptions::noWordWrapThenWrapToWindow()
{
    ScriptedPlatform platform;
    Owner owner;
    frmMapOptions *dialog = frmMapOptions::LoadMapOptions(&owner.window, owner.MapsText1);
    QCOMPARE(owner.MapsText1->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    choose(dialog->ui.optNoWordWrap);
    QTest::mouseClick(dialog->ui.cmdOK, Qt::LeftButton);
    // No wrapping is recorded as a right margin of 100000 twips and wrapping to the window as 0;
    // the pane shows both as a wrap mode.
    QCOMPARE(dialog->appliedRightMarginTwips(), 100000.0);
    QCOMPARE(owner.MapsText1->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(dialog->isVisible());

    choose(dialog->ui.optWrapToWin);
    QTest::mouseClick(dialog->ui.cmdOK, Qt::LeftButton);
    QCOMPARE(dialog->appliedRightMarginTwips(), 0.0);
    QCOMPARE(owner.MapsText1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// A millimetre counts as 56.7 twips and a pixel as 15. So 254 mm gives 14401.8 twips, which is
// 960.12 pixels and rounds to 960. An empty box is applied as 0.
void tst_MapOptions::indentationAppliedAsTwips_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("10 mm") << "10" << 567.0 << 38; // 37.8 pixels
    QTest::newRow("1 mm") << "1" << 56.7 << 4;
    QTest::newRow("254 mm") << "254" << 14401.8 << 960;
    QTest::newRow("empty box") << "" << 0.0 << 0;
}

void tst_MapOptions::indentationAppliedAsTwips()
{
    QFETCH(QString, entered);
    QFETCH(double, twips);
    QFETCH(int, pixels);

    ScriptedPlatform platform;
    Owner owner;
    const int left = owner.textLeft();
    const int top = owner.MapsText1->viewport()->geometry().top();
    const int right = owner.MapsText1->viewport()->geometry().right();
    frmMapOptions *dialog = frmMapOptions::LoadMapOptions(&owner.window, owner.MapsText1);
    dialog->ui.txtIndentValue->setText(entered);
    QTest::mouseClick(dialog->ui.cmdOK, Qt::LeftButton);

    // The twips keep their fraction and only the pixels are rounded: 1 mm is 56.7 twips, or 3.78
    // pixels, drawn as 4.
    QCOMPARE(dialog->appliedIndentTwips(), twips);
    QCOMPARE(owner.textLeft(), left + pixels);
    // A left margin only: the text keeps its top and right edges.
    QCOMPARE(owner.MapsText1->viewport()->geometry().top(), top);
    QCOMPARE(owner.MapsText1->viewport()->geometry().right(), right);
}

void tst_MapOptions::reopeningStartsFromTheInitialValues()
{
    ScriptedPlatform platform;
    Owner owner;
    const int left = owner.textLeft();
    frmMapOptions *dialog = frmMapOptions::LoadMapOptions(&owner.window, owner.MapsText1);
    dialog->ui.txtIndentValue->setText(QStringLiteral("20"));
    choose(dialog->ui.optNoWordWrap);
    QTest::mouseClick(dialog->ui.cmdOK, Qt::LeftButton);
    closeDialog(dialog);
    QCOMPARE(frmMapOptions::openInstance(), nullptr);

    dialog = frmMapOptions::LoadMapOptions(&owner.window, owner.MapsText1);
    QCOMPARE(dialog->ui.txtIndentValue->text(), QStringLiteral("0"));
    QCOMPARE(dialog->ui.lblInchIndValue->text(), QStringLiteral("0"));
    // The option shows the initial choice while the pane is still on NoWrap, because a new dialog
    // does not take its values from the pane. Pressing cmdOK now would turn wrapping on again.
    QVERIFY(dialog->ui.optWrapToWin->isChecked());
    QCOMPARE(dialog->appliedIndentTwips(), 0.0);
    // The pane keeps what was applied until it is set again.
    QCOMPARE(owner.MapsText1->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(owner.textLeft(), left + 76); // 20 mm = 1134 twips = 75.6 pixels
}

QTEST_MAIN(tst_MapOptions)
#include "tst_mapoptions.moc"
