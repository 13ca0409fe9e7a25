/*
 * Translates between the trace settings and a row of widgets. User changes leave as signals, while
 * showSettings and showReport bring the tool's state back in. The widgets themselves hold the
 * current values, and showSettings blocks their signals so that loading settings does not echo
 * back as changes. Precision crosses this border in two units, slider steps inside and pixels
 * outside, so both conversions must agree.
 */
#include "editor/tracebar.h"

#include "editor/tracetool.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

namespace {

// Returns the widget it names, so that creating, naming and storing fit in one expression.
template<typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSlider *slider(const char *name, int lowest, int highest, QWidget *parent)
{
    auto *control = named(new QSlider(Qt::Horizontal, parent), name);
    control->setRange(lowest, highest);
    // A page is a tenth of the range, at least 1: 0 to 100 gives 10, and 1 to 40 gives 39 / 10 =
    // 3.
    control->setPageStep(std::max(1, (highest - lowest) / 10));
    control->setFixedWidth(100);
    return control;
}

} // namespace

TraceBar::TraceBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TraceBar"));
    setAutoFillBackground(true);

    auto *toleranceLabel = named(new QLabel(QStringLiteral("T&olerance:"), this), "lblTolerance");
    sldTraceTolerance = slider("sldTraceTolerance", 0, 100, this);
    // The buddy lets the label's mnemonic, Alt+O, move the focus to the slider.
    toleranceLabel->setBuddy(sldTraceTolerance);
    lblTraceTolerance = named(new QLabel(this), "lblTraceTolerance");
    // Room for the longest number is reserved, so the row does not shift while the slider moves.
    lblTraceTolerance->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("100")));

    auto *precisionLabel = named(new QLabel(QStringLiteral("Pre&cision:"), this), "lblPrecision");
    sldTracePrecision = slider("sldTracePrecision", 1, 40, this);
    precisionLabel->setBuddy(sldTracePrecision);
    lblTracePrecision = named(new QLabel(this), "lblTracePrecision");
    lblTracePrecision->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("20.5 px")));

    chkTraceMaxVertices
            = named(new QCheckBox(QStringLiteral("At mo&st"), this), "chkTraceMaxVertices");
    spnTraceMaxVertices = named(new QSpinBox(this), "spnTraceMaxVertices");
    spnTraceMaxVertices->setRange(3, 999);
    spnTraceMaxVertices->setValue(50);
    spnTraceMaxVertices->setSuffix(QStringLiteral(" vertices"));
    // Matches the check box, which starts unchecked; its toggled signal enables the box later.
    spnTraceMaxVertices->setEnabled(false);
    chkTraceCorners
            = named(new QCheckBox(QStringLiteral("Join at cor&ners"), this), "chkTraceCorners");

    lblTraceVertices = named(new QLabel(this), "lblTraceVertices");
    lblTraceVertices->setTextFormat(Qt::PlainText);
    lblTraceNote = named(new QLabel(this), "lblTraceNote");
    lblTraceNote->setTextFormat(Qt::PlainText);
    // With its width hint ignored, a long note cannot force the bar wider; the stretch in the row
    // gives it the space left over.
    lblTraceNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cmdTraceAccept = named(new QPushButton(QStringLiteral("&Accept"), this), "cmdTraceAccept");
    cmdTraceAccept->setToolTip(QStringLiteral("Make the outline an area (Enter)"));
    // Without auto default a focused button passes Enter on to the bar, where keyPressEvent
    // handles it.
    cmdTraceAccept->setAutoDefault(false);
    cmdTraceAccept->setEnabled(false);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(4);
    row->addWidget(toleranceLabel);
    row->addWidget(sldTraceTolerance);
    row->addWidget(lblTraceTolerance);
    row->addSpacing(8);
    row->addWidget(precisionLabel);
    row->addWidget(sldTracePrecision);
    row->addWidget(lblTracePrecision);
    row->addSpacing(8);
    row->addWidget(chkTraceMaxVertices);
    row->addWidget(spnTraceMaxVertices);
    row->addSpacing(8);
    row->addWidget(chkTraceCorners);
    row->addSpacing(12);
    row->addWidget(lblTraceVertices);
    row->addWidget(lblTraceNote, 1);
    row->addWidget(cmdTraceAccept);

    // The number beside the slider is updated before the signal, so it is already right while
    // listeners work.
    connect(sldTraceTolerance, &QSlider::valueChanged, this, [this](int value) {
        showValues();
        emit toleranceChanged(value);
    });
    connect(sldTracePrecision, &QSlider::valueChanged, this, [this](int step) {
        showValues();
        emit precisionChanged(precisionOf(step));
    });
    // Serves both the check box and the number. Unchecked it sends 0 for no limit, and the number
    // stays in its box for the next time.
    const auto most = [this] {
        spnTraceMaxVertices->setEnabled(chkTraceMaxVertices->isChecked());
        emit maxVerticesChanged(chkTraceMaxVertices->isChecked() ? spnTraceMaxVertices->value()
                                                                 : 0);
    };
    connect(chkTraceMaxVertices, &QCheckBox::toggled, this, most);
    connect(spnTraceMaxVertices, &QSpinBox::valueChanged, this, most);
    connect(chkTraceCorners, &QCheckBox::toggled, this, &TraceBar::eightConnectedChanged);
    connect(cmdTraceAccept, &QPushButton::clicked, this, &TraceBar::acceptRequested);
    hide();
}

void TraceBar::showSettings(const TraceSettings &settings)
{
    // The blockers last until the end of the function, so none of the setters below sends a
    // change.
    const QSignalBlocker tolerance(sldTraceTolerance);
    const QSignalBlocker precision(sldTracePrecision);
    const QSignalBlocker checked(chkTraceMaxVertices);
    const QSignalBlocker most(spnTraceMaxVertices);
    const QSignalBlocker corners(chkTraceCorners);
    sldTraceTolerance->setValue(settings.tolerance);
    // Pixels to half-pixel steps, rounded to the nearest: 2.5 becomes step 5, and 1.2 becomes 2.4
    // and then step 2, shown as 1.0 px.
    sldTracePrecision->setValue(int(std::lround(settings.precision * 2)));
    chkTraceMaxVertices->setChecked(settings.maxVertices > 0);
    // A limit of 0 is below the box's range of 3 to 999, so the number already there is kept.
    if (settings.maxVertices > 0)
        spnTraceMaxVertices->setValue(settings.maxVertices);
    spnTraceMaxVertices->setEnabled(settings.maxVertices > 0);
    chkTraceCorners->setChecked(settings.eightConnected);
    // The blocked signals would have refreshed the value labels and the enabled state, so both are
    // done by hand here.
    showValues();
}

void TraceBar::showValues()
{
    lblTraceTolerance->setText(QString::number(sldTraceTolerance->value()));
    lblTracePrecision->setText(
            QStringLiteral("%1 px").arg(precisionOf(sldTracePrecision->value()), 0, 'f', 1));
}

void TraceBar::showReport(const TraceReport &report)
{
    const qsizetype vertices = report.outline.size();
    if (vertices == 0)
        lblTraceVertices->setText(QStringLiteral("No outline"));
    else if (report.limitedTo > 0)
        lblTraceVertices->setText(
                QStringLiteral("%1 vertices, the most the tables have room for").arg(vertices));
    else
        lblTraceVertices->setText(QStringLiteral("%1 vertices").arg(vertices));
    lblTraceNote->setText(report.note);
    // The tool tip carries the whole note, as the label may be too narrow for it.
    lblTraceNote->setToolTip(report.note);
    cmdTraceAccept->setEnabled(vertices > 0);
}

void TraceBar::keyPressEvent(QKeyEvent *event)
{
    // The keypad's Enter arrives with KeypadModifier set; masking it lets both Enter keys count as
    // unmodified.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit acceptRequested();
            return;
        case Qt::Key_Escape:
            emit dropRequested();
            return;
        default:
            break;
        }
    }
    // Other keys, and these with a modifier, take the normal way through QWidget.
    QWidget::keyPressEvent(event);
}
