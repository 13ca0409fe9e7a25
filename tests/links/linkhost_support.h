#pragma once

#include "links/frmimlink.h"
#include "links/linkdialoghost.h"
#include "links/linkdialogs.h"
#include "model/areaediting.h"
#include "model/arealistmodel.h"
#include "model/imgmap.h"
#include "platform/scriptedplatform.h"
#include "support/programfolder.h"
#include "support/recordingeditorview.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>

// The editor as its dialogs see it: a window, the area list, status panel 1, the
// selected row and the checked drawing tool (5, 6, 7, or 0 for the cursor).
class TestLinkHost : public LinkDialogHost
{
public:
    QWidget window;
    AreaListModel list;
    std::unique_ptr<AreaEditing> editing;
    QString status;
    int selected = 0;
    qint16 checkedTool = 0;
    int restoreCalls = 0;

    QWidget *hostWindow() override { return &window; }
    AreaListModel &areaList() override { return list; }
    AreaEditing &areaEditing() override { return *editing; }
    QString statusText() const override { return status; }
    void setStatusText(const QString &text) override { status = text; }
    int selectedAreaRow() const override { return selected; }
    void restoreToolStatusText() override
    {
        ++restoreCalls;
        switch (checkedTool) {
        case 5:
            status = QStringLiteral("Drawing Mode - Rectangle !");
            break;
        case 6:
            status = QStringLiteral("Drawing Mode - Circle !");
            break;
        case 7:
            status = QStringLiteral("Drawing Mode - Line, draw Polygons !");
            break;
        default:
            status = QStringLiteral("Creating Mode !");
            break;
        }
    }
};

// One image map session: the shared state, a program folder, the scripted platform,
// the editor host and its view.
struct LinkFixture
{
    ImgMap map;
    TestProgramFolder folder {map};
    ScriptedPlatform platform;
    TestLinkHost host;
    RecordingEditorView view;

    LinkFixture()
    {
        map.attachEditorView(&view);
        host.editing = std::make_unique<AreaEditing>(map, host.list);
    }
    ~LinkFixture()
    {
        // Release every dialog before the host it reaches goes away.
        for (const QPointer<QDialog> &dialog : platform.modalDialogs)
            delete dialog.data();
    }

    // The dialog the last opener showed, if it is still open.
    template<typename Dialog = frmIMLink>
    Dialog *dialog() const
    {
        QDialog *shown = platform.lastModal();
        return shown && shown->isVisible() ? qobject_cast<Dialog *>(shown) : nullptr;
    }

    // Stores a rectangle or circle as the editor does when the drag ends.
    void storeFigure(qint16 type, qint16 x1, qint16 y1, qint16 x2, qint16 y2, qint16 radius = 0)
    {
        map.setDrawing({type, 0, QPoint(x1, y1), QPoint(x2, y2)});
        map.storeFigure(radius);
    }

    // Stores a finished polygon through its vertices as the line tool does: one edge per
    // click, the closing edge kept only in CurPolygon.
    void storePolygon(const QList<QPoint> &vertices)
    {
        for (int i = 0; i + 1 < vertices.size(); ++i) {
            map.setDrawing({FigureKind::Line, 0, vertices[i], vertices[i + 1]});
            map.storePolygonEdge();
        }
        map.dropClosingEdge();
    }

    // Opens the dialog for the figure just stored.
    frmIMLink *openNewLink()
    {
        LinkDialogs::openNewLink(map, host, map.drawing().figureType);
        return dialog();
    }

    // Types into the mode's fields and confirms with SSCmdOK.
    void confirm(frmIMLink *dlg, const QString &link, const QString &target, const QString &message,
                 const QString &defaultText = QString())
    {
        const JSMode mode = map.document().mode();
        QTest::keyClicks(dlg->ui.cmbLink->lineEdit(), link);
        QTest::keyClicks(dlg->ui.cmbTarget->lineEdit(), target);
        if (mode != JSMode::Disabled)
            QTest::keyClicks(dlg->mouseOverField(mode), message);
        if (QLineEdit *box = dlg->defaultField(mode)) {
            box->clear();
            QTest::keyClicks(box, defaultText);
        }
        QTest::mouseClick(dlg->ui.SSCmdOK, Qt::LeftButton);
    }

    // Draws and links a rectangle, circle or polygon in one go.
    void linkFigure(qint16 type, const QString &link, const QString &target = QString(),
                    const QString &message = QString(), const QString &defaultText = QString())
    {
        const int n = host.list.rowCount();
        if (type == FigureKind::Line)
            storePolygon({QPoint(n, 0), QPoint(n + 40, 0), QPoint(n + 20, 30)});
        else
            storeFigure(type, qint16(10 + n), 10, qint16(60 + n), 50, 20);
        confirm(openNewLink(), link, target, message, defaultText);
    }
};

// Deletes the dialogs whose unload asked for their release.
inline void releaseClosedDialogs()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
