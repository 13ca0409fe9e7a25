// The least a window of Qt Widgets can do for a rubber band: a surface the size of the
// editor's picture that repaints the two one-pixel strips of a vertical line following
// the pointer, and one fixed, opaque read-out of the pointer's x. bench/desktop.sh
// measures it like the editors, as the floor below which no Qt window gets.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class Surface : public QWidget
{
public:
    explicit Surface(QLabel *readout)
        : readout(readout)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(900, 500);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        for (const QRect &exposed : event->region()) {
            painter.setClipRect(exposed);
            painter.fillRect(exposed, Qt::darkGray);
        }
        painter.setClipping(false);
        painter.setPen(Qt::white);
        painter.drawLine(at.x(), 0, at.x(), height());
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        update(at.x(), 0, 1, height());
        at = event->position().toPoint();
        update(at.x(), 0, 1, height());
        readout->setText(QString::number(at.x()) + QLatin1Char(','));
    }

private:
    QLabel *readout;
    QPoint at;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Qt floor"));
    auto *column = new QVBoxLayout(&window);
    auto *readout = new QLabel(QStringLiteral("0,"));
    readout->setFixedSize(60, 20);
    readout->setAutoFillBackground(true);
    column->addWidget(new Surface(readout));
    column->addWidget(readout);
    window.resize(1000, 700);
    window.show();
    return application.exec();
}
