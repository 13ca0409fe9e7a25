/*
 * Drives one image map editor window from tests: it draws and saves a pattern picture, opens the
 * editor on it and turns picture-pixel points into mouse events on the display. Modal dialogs and
 * file answers run through the scripted platform, whose list of dialogs the link helpers walk.
 * Closed dialogs are deleted by flushing deferred deletes by hand.
 */
#include "editor_support.h"

#include "links/frmimlink.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

QImage patternPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Each channel stays within 10 to 219; pixel (1, 0) becomes (27, 40, 13). No channel value
        // equals 255 minus itself, so inverting a pixel changes it.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 7) % 200 + 20, (y * 5) % 180 + 40, ((x + y) * 3) % 160 + 10);
    }
    return image;
}

QString writePicture(const QString &folder, const QString &name, QSize size, const char *format)
{
    const QString path = folder + QLatin1Char('/') + name;
    patternPicture(size).save(path, format);
    return path;
}

EditorFixture::EditorFixture(QSize pictureSize)
{
    picturePath = writePicture(pictures.path(), QStringLiteral("map.png"), pictureSize);
    window = frmImageMap::LoadImageMap(&owner, map, &owner);
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("The editor window was not exposed");
}

EditorFixture::~EditorFixture()
{
    closeLinkDialogs();
    if (window) {
        // Set before close(), so that the window closes without a question.
        map.setCloseProceed(Toolkit::True);
        window->close();
    }
    // Deferred deletes normally wait for an event loop; sending them here deletes the window while
    // the map and owner still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString EditorFixture::labelText(const char *name) const
{
    const QLabel *label = child<QLabel>(name);
    // A missing label yields a readable text, so the comparison fails with the label's name
    // instead of crashing.
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

void EditorFixture::openPicture(const QString &path)
{
    scripted.answerFile(path);
    window->OpenImage();
}

void EditorFixture::openWithTool(int tool)
{
    openPicture(picturePath);
    switch (tool) {
    case 5:
        window->SelectRectangleTool();
        break;
    case 6:
        window->SelectCircleTool();
        break;
    case 7:
        window->SelectLineTool();
        break;
    default:
        window->SelectCursorTool();
        break;
    }
}

void EditorFixture::press(QPoint at, Qt::MouseButton button)
{
    QTest::mousePress(display(), button, Qt::NoModifier, at);
}

void EditorFixture::move(QPoint at)
{
    QTest::mouseMove(display(), at);
    // What the surface held for the frame's end reaches the tool now.
    display()->handOnHeldMove();
}

void EditorFixture::release(QPoint at, Qt::MouseButton button)
{
    QTest::mouseRelease(display(), button, Qt::NoModifier, at);
}

void EditorFixture::click(QPoint at, Qt::MouseButton button)
{
    move(at);
    press(at, button);
    release(at, button);
}

void EditorFixture::drag(QPoint from, QPoint to)
{
    move(from);
    press(from);
    move(to);
    release(to);
}

void EditorFixture::polygon(const QList<QPoint> &points)
{
    // Three points give left clicks at the first two and a right click at the third. The list must
    // not be empty.
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        click(points.at(i));
    click(points.constLast(), Qt::RightButton);
}

void EditorFixture::linkLastFigure(const QString &url)
{
    auto *dialog = qobject_cast<frmIMLink *>(scripted.lastModal());
    // QVERIFY2 leaves only this helper; the calling test runs on with the failure recorded.
    QVERIFY2(dialog, "no Link Properties dialog is open");
    dialog->ui.cmbLink->setEditText(url);
    dialog->ui.SSCmdOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void EditorFixture::closeLinkDialogs()
{
    // The list keeps entries for dialogs already deleted; their QPointer is then null.
    for (const QPointer<QDialog> &dialog : scripted.modalDialogs) {
        if (dialog && dialog->isVisible())
            dialog->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void EditorFixture::confirmLinkDialogs(const QString &link)
{
    for (const QPointer<QDialog> &dialog : scripted.modalDialogs) {
        auto *linkDialog = qobject_cast<frmIMLink *>(dialog.data());
        if (!linkDialog || !linkDialog->isVisible())
            continue;
        linkDialog->ui.cmbLink->setEditText(link);
        QTest::mouseClick(linkDialog->ui.SSCmdOK, Qt::LeftButton);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int EditorFixture::openLinkDialogs() const
{
    int open = 0;
    for (const QPointer<QDialog> &dialog : scripted.modalDialogs) {
        if (dialog && dialog->isVisible())
            ++open;
    }
    return open;
}

QImage EditorFixture::surface() const
{
    // One fixed pixel format lets two grabs be compared with ==.
    return display()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
