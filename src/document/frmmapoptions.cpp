/*
 * Builds and runs a dialog that sets the left indentation and the line wrapping of a text pane.
 * LoadMapOptions creates the dialog or brings the open one forward, and openDialog is the record
 * both paths share. A change in the indentation box runs through toInteger16 and inchReadOut,
 * which keep the box and the inch label in step. The pane stays untouched until cmdOK runs
 * applySettings, which turns the millimetres into twips and those into pixels.
 */
#include "document/frmmapoptions.h"

#include "platform/platform.h"
#include "platform/toolkit.h"
#include "platform/windowplacement.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

// Stands outside the namespaces because Q_INIT_RESOURCE declares a function at the place of use,
// and inside a namespace that declaration would name a different one.
static void initPrefsResources()
{
    Q_INIT_RESOURCE(prefs);
}

namespace MapOptions {

std::optional<qint16> toInteger16(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);
    // The range is tested after rounding and before the cast: 32767.4 becomes 32767 and passes,
    // 32767.5 becomes 32768 and is refused. Casting a double that does not fit the integer type
    // would be undefined.
    if (rounded < std::numeric_limits<qint16>::min()
        || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(rounded);
}

QString inchReadOut(int millimetres)
{
    // 0.04 inch a millimetre, counted in hundredths of an inch to stay exact.
    const int hundredths = millimetres * 4;
    if (hundredths % 100 == 0)
        return QString::number(hundredths / 100);
    // The second decimal is dropped, not rounded: 254 mm is 1016 hundredths, so 1016 / 100 gives
    // 10 and 1016 / 10 % 10 gives 1, which reads "10.1".
    return QString::number(hundredths / 100) + QLatin1Char('.')
            + QString::number(hundredths / 10 % 10);
}

} // namespace MapOptions

namespace {

// Clears itself when the dialog is destroyed, whether by closing or along with its owner, so it
// does not dangle.
QPointer<frmMapOptions> openDialog;

// The pane's viewport margins are protected in QAbstractScrollArea; pointers to the
// members, taken through a derived class, reach them on any pane.
struct ViewportMarginsAccess : QPlainTextEdit
{
    using Getter = QMargins (QAbstractScrollArea::*)() const;
    using Setter = void (QAbstractScrollArea::*)(int, int, int, int);
    static Getter getter() { return &ViewportMarginsAccess::viewportMargins; }
    static Setter setter() { return &ViewportMarginsAccess::setViewportMargins; }
};

// The pane's text starts the given number of pixels from its left edge. QPlainTextEdit
// ignores block indents, so the indentation is a left viewport margin filled with the
// pane's base colour.
void setLeftIndent(QPlainTextEdit *pane, int pixels)
{
    // The setter takes all four margins at once, so the other three are read first and handed back
    // unchanged.
    const QMargins margins = (pane->*ViewportMarginsAccess::getter())();
    (pane->*ViewportMarginsAccess::setter())(pixels, margins.top(), margins.right(),
                                             margins.bottom());
    pane->setBackgroundRole(QPalette::Base);
    pane->setAutoFillBackground(true);
}

// The button shows a picture without text, so the caption reaches the user through the tool tip
// and assistive software through the accessible name. It is created without a parent; the layout
// it is added to provides one.
QPushButton *pictureButton(const QString &name, const QString &face, const QString &caption)
{
    initPrefsResources();
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setIcon(QIcon(face));
    button->setIconSize(QSize(32, 32));
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    return button;
}

template<typename Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

} // namespace

// The controls start without a parent and get one through the layouts: those in the rows become
// children of the dialog once their row joins the main layout, the radio buttons become children
// of Frame1.
void MapOptionsUi::setupUi(QDialog *dialog)
{
    Label1 = named(new QLabel(QStringLiteral("Indentation :")), QStringLiteral("Label1"));
    txtIndentValue = named(new QLineEdit(QStringLiteral("0")), QStringLiteral("txtIndentValue"));
    Label3 = named(new QLabel(QStringLiteral("mm")), QStringLiteral("Label3"));
    lblInchIndValue = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblInchIndValue"));
    Label2 = named(new QLabel(QStringLiteral("Inch")), QStringLiteral("Label2"));
    Line1 = named(new QFrame, QStringLiteral("Line1"));
    Frame1 = named(new QGroupBox(QStringLiteral("Image Maps Editor")), QStringLiteral("Frame1"));
    optWrapToWin = named(new QRadioButton(QStringLiteral("Wrap to Widow")),
                         QStringLiteral("optWrapToWin"));
    optNoWordWrap = named(new QRadioButton(QStringLiteral("No Word Wrap")),
                          QStringLiteral("optNoWordWrap"));
    Line2 = named(new QFrame, QStringLiteral("Line2"));
    cmdOK = pictureButton(QStringLiteral("cmdOK"), QStringLiteral(":/prefs/ok.png"),
                          QStringLiteral("OK"));
    cmdClose = pictureButton(QStringLiteral("cmdClose"), QStringLiteral(":/prefs/close.png"),
                             QStringLiteral("Close"));

    for (QFrame *line : {Line1, Line2}) {
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
    }
    Label1->setBuddy(txtIndentValue);
    txtIndentValue->setMaximumWidth(60);
    lblInchIndValue->setMinimumWidth(40);
    optWrapToWin->setChecked(true);

    auto *indentRow = new QHBoxLayout;
    indentRow->addWidget(Label1);
    indentRow->addWidget(txtIndentValue);
    indentRow->addWidget(Label3);
    indentRow->addSpacing(12);
    indentRow->addWidget(lblInchIndValue);
    indentRow->addWidget(Label2);
    indentRow->addStretch();

    // Sharing Frame1 as parent is what makes the two radio buttons exclude each other.
    auto *wrapBox = new QVBoxLayout(Frame1);
    wrapBox->addWidget(optWrapToWin);
    wrapBox->addWidget(optNoWordWrap);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(indentRow);
    layout->addWidget(Line1);
    layout->addWidget(Frame1);
    layout->addWidget(Line2);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

frmMapOptions::frmMapOptions(QWidget *owner, QPlainTextEdit *pane)
    : QDialog(owner)
    , Owner(owner)
    , pane(pane)
{
    setObjectName(QStringLiteral("frmMapOptions"));
    setWindowTitle(QStringLiteral("Options"));
    // Closing destroys the dialog, which empties openDialog and lets the next LoadMapOptions build
    // a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    ui.setupUi(this);

    connect(ui.txtIndentValue, &QLineEdit::textChanged, this, &frmMapOptions::indentValueChanged);
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmMapOptions::applySettings);
    connect(ui.cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

frmMapOptions *frmMapOptions::LoadMapOptions(QWidget *owner, QPlainTextEdit *pane)
{
    // The owner and pane passed in are ignored here: the open dialog keeps those it was created
    // with.
    if (openDialog) {
        openDialog->raise();
        openDialog->activateWindow();
        return openDialog;
    }
    openDialog = new frmMapOptions(owner, pane);
    openDialog->adjustSize();
    centreOnScreen(openDialog);
    // With the initial "0" selected, the first typed digit replaces it.
    openDialog->ui.txtIndentValue->selectAll();
    openDialog->ui.txtIndentValue->setFocus();
    openDialog->show();
    return openDialog;
}

frmMapOptions *frmMapOptions::openInstance()
{
    return openDialog;
}

bool frmMapOptions::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        platform().setMousePointer(Toolkit::vbDefault);
    return QDialog::event(event);
}

// Runs on each change of the text, including the changes it makes itself. Clearing the box
// triggers one nested run, which finds it empty already and ends there. A third digit that turns
// "30" into "300" exceeds 254 and so empties the box.
void frmMapOptions::indentValueChanged()
{
    const std::optional<qint16> number = MapOptions::toInteger16(ui.txtIndentValue->text());
    if (!number || *number < 0 || *number > MapOptions::MaxIndentation) {
        ui.txtIndentValue->clear();
        ui.lblInchIndValue->clear();
        return;
    }
    // Writing the normalised number back runs these rules again on it.
    const QString normalised = QString::number(*number);
    // Rewriting only a differing text matters because setText moves the cursor to the end, which
    // would disturb typing in the middle of the number.
    if (ui.txtIndentValue->text() != normalised)
        ui.txtIndentValue->setText(normalised);
    ui.lblInchIndValue->setText(MapOptions::inchReadOut(*number));
}

void frmMapOptions::applySettings()
{
    // An emptied box counts as 0. Otherwise indentValueChanged has already limited the number to 0
    // to 254; 10 mm gives 567 twips.
    const qint16 millimetres = MapOptions::toInteger16(ui.txtIndentValue->text()).value_or(0);
    indentTwips = millimetres * MapOptions::TwipsPerMillimetre;
    rightMarginTwips
            = ui.optWrapToWin->isChecked() ? MapOptions::WrapAtWindow : MapOptions::NoWrapMargin;
    // The pane may have been destroyed while the dialog was open. The twips are recorded by then,
    // so the applied values change even without a pane.
    if (!pane)
        return;
    setLeftIndent(pane, int(std::nearbyint(indentTwips / Toolkit::TwipsPerPixel)));
    pane->setLineWrapMode(rightMarginTwips == MapOptions::WrapAtWindow ? QPlainTextEdit::WidgetWidth
                                                                       : QPlainTextEdit::NoWrap);
}
