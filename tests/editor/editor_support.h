#pragma once

#include "editor/documentinserttarget.h"
#include "editor/frmimagemap.h"
#include "editor/picturedisplay.h"
#include "model/arealistmodel.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "support/programfolder.h"
#include "support/scratchsettings.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The main window as the editor sees it: its owner, which takes inserted text.
class TestOwner : public QWidget, public DocumentInsertTarget
{
public:
    QStringList inserted;
    void insertGeneratedText(const QString &text) override { inserted << text; }
};

// A picture with a pattern in every pixel, so that inverted pixels always differ.
QImage patternPicture(QSize size);
// Writes patternPicture(size) in `format` ("PNG", "JPG" ...) and returns its path.
QString writePicture(const QString &folder, const QString &name, QSize size,
                     const char *format = "PNG");

// One open editor window over a fresh map, with a scripted platform, a program folder and
// settings of its own (the window starts from the defaults); the destructor closes the
// window without questions and releases it.
class EditorFixture
{
public:
    explicit EditorFixture(QSize pictureSize = QSize(300, 200));
    ~EditorFixture();

    ScratchSettings settings;
    ImgMap map;
    ScriptedPlatform scripted;
    TestProgramFolder folder {map};
    QTemporaryDir pictures;
    TestOwner owner;
    frmImageMap *window = nullptr;
    QString picturePath; // a pattern picture of the fixture's size, not yet opened

    PictureDisplay *display() const { return window->pictureDisplay(); }
    template<typename T>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    QString labelText(const char *name) const;
    QString status() const { return window->statusText(); }

    // Opens a picture through Open an Image (the file dialog answers with path).
    void openPicture(const QString &path);
    // Opens the fixture's picture and picks a tool (5, 6, 7; 0 for the cursor).
    void openWithTool(int tool);

    // Mouse events on PictureDisplay, in picture pixels.
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void move(QPoint at);
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // Left press at from, a move to `to`, left release there.
    void drag(QPoint from, QPoint to);
    // Clicks a polygon together: a left click at each point but the last, a move to
    // the last one and a right press and release there.
    void polygon(const QList<QPoint> &points);

    // Links the figure just finished through the open Link Properties dialog: the URL
    // typed into cmbLink, then OK. The area gets its row.
    void linkLastFigure(const QString &url);
    // Types a link into every open Link Properties dialog and confirms it.
    void confirmLinkDialogs(const QString &link = QStringLiteral("area.htm"));
    // Closes the open dialogs by their close box: a new figure's is discarded.
    void closeLinkDialogs();
    int openLinkDialogs() const;

    // The surface as the user sees it.
    QImage surface() const;
};
