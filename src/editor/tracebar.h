#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
struct TraceReport;
struct TraceSettings;

// Trace Area's bar along the bottom of the picture, shown while the tool is checked: the
// colour tolerance sldTraceTolerance (0 to 100), the precision sldTracePrecision (0.5 to
// 20 picture pixels in half pixels), "At most" so many vertices, whether regions join at
// their corners, the proposal's vertex count lblTraceVertices with a note, and
// cmdTraceAccept. Each control tells its change at once, so the proposal follows it
// live. Enter on the bar accepts, Escape drops, as they do on the picture.
class TraceBar : public QWidget
{
    Q_OBJECT

public:
    explicit TraceBar(QWidget *parent = nullptr);

    // The controls as the tool is set, telling nothing.
    void showSettings(const TraceSettings &settings);
    // The proposal's vertex count and the note; Accept is offered while there is one.
    void showReport(const TraceReport &report);

    // The precision slider's steps are half pixels.
    static double precisionOf(int step) { return step / 2.0; }

signals:
    void toleranceChanged(int tolerance);
    void precisionChanged(double precision);
    // 0: as many as the precision gives.
    void maxVerticesChanged(int most);
    void eightConnectedChanged(bool eightConnected);
    void acceptRequested();
    void dropRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showValues();

    QSlider *sldTraceTolerance = nullptr;
    QLabel *lblTraceTolerance = nullptr;
    QSlider *sldTracePrecision = nullptr;
    QLabel *lblTracePrecision = nullptr;
    QCheckBox *chkTraceMaxVertices = nullptr;
    QSpinBox *spnTraceMaxVertices = nullptr;
    QCheckBox *chkTraceCorners = nullptr;
    QLabel *lblTraceVertices = nullptr;
    QLabel *lblTraceNote = nullptr;
    QPushButton *cmdTraceAccept = nullptr;
};
