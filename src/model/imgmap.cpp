#include "model/imgmap.h"

#include "model/areatexts.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace Toolkit;

std::optional<JSMode> ImgMap::flaggedMode() const
{
    if (JSDisabled)
        return JSMode::Disabled;
    if (JSStatusBar)
        return JSMode::StatusBar;
    if (JSSwitchImages)
        return JSMode::SwitchImages;
    if (JSTextArea)
        return JSMode::TextArea;
    if (JSToolTips)
        return JSMode::ToolTips;
    return std::nullopt;
}

void ImgMap::setMode(JSMode mode)
{
    JSDisabled = mode == JSMode::Disabled ? True : False;
    JSStatusBar = mode == JSMode::StatusBar ? True : False;
    JSSwitchImages = mode == JSMode::SwitchImages ? True : False;
    JSTextArea = mode == JSMode::TextArea ? True : False;
    JSToolTips = mode == JSMode::ToolTips ? True : False;
}

void ImgMap::setProgramFolder(const QString &folder)
{
    ProgramFolder = folder;
    AppDrive = folder.left(1);
}

void ImgMap::enterProgramFolder() const
{
    if (!ProgramFolder.isEmpty())
        QDir::setCurrent(ProgramFolder);
}

qint16 ImgMap::circleRadius(QSize pictureBound) const
{
    const auto limit = [](int value, int most) {
        return std::clamp(value, 0, std::max(most, 0));
    };
    const int x2 = limit(EndX, pictureBound.width());
    const int y2 = limit(EndY, pictureBound.height());
    const int radius = std::max(std::abs(x2 - StartX), std::abs(y2 - StartY));
    return qint16(std::min(radius, int(std::numeric_limits<qint16>::max())));
}

void ImgMap::storeFigure()
{
    FigureRecord &record = Figures[FigureCount];
    record.FigType = FigureType;
    record.X1 = StartX;
    record.Y1 = StartY;
    record.X2 = EndX;
    record.Y2 = EndY;
    if (FigureType == FigureKind::Circle)
        record.Radius = Radius;
    ++FigureCount;
}

void ImgMap::storePolygonEdge()
{
    const auto store = [this](FigureRecord &record) {
        record.FigType = FigureKind::Line;
        record.X1 = StartX;
        record.Y1 = StartY;
        record.X2 = EndX;
        record.Y2 = EndY;
    };
    store(Figures[FigureCount++]);
    store(PolyLines[PolyLineCount++]);
    store(CurPolygon[CurPolygonCount++]);
}

void ImgMap::clearCurPolygon()
{
    for (int i = 0; i < CurPolygonCount; ++i)
        CurPolygon[i].Link.clear();
    CurPolygonCount = 0;
}

std::optional<AreaRow> ImgMap::linkFinishedFigure(const QString &link, const QString &target,
                                                  const QString &message, int rowNumber)
{
    const qint16 type = FigureType;
    AreaRow row;
    if ((type == FigureKind::Rectangle || type == FigureKind::Circle) && FigureCount > 0) {
        FigureRecord &figure = Figures[FigureCount - 1];
        figure.Link = link;
        figure.Target = target;
        figure.Message = message;
        row.coords = type == FigureKind::Rectangle ? AreaTexts::rectCoords(figure)
                                                   : AreaTexts::circleCoords(figure);
    } else if (type == FigureKind::Line && CurPolygonCount > 0) {
        if (PolyLineCount > 0) {
            FigureRecord &marker = PolyLines[PolyLineCount - 1];
            marker.Link = link;
            marker.Target = target;
        }
        FigureRecord &last = CurPolygon[CurPolygonCount - 1];
        last.Link = link;
        last.Target = target;
        last.Message = message;
        row.coords = AreaTexts::polygonCoords(CurPolygon.data(), CurPolygonCount);
        clearCurPolygon();
    } else {
        if (type == FigureKind::Line)
            clearCurPolygon();
        return std::nullopt;
    }
    row.text = AreaTexts::rowText(rowNumber, type);
    row.icon = AreaTexts::iconIndex(type);
    row.link = link;
    row.target = target;
    row.message = message;
    return row;
}

bool ImgMap::abandonPolygon()
{
    const qint16 edges = CurPolygonCount;
    if (edges == 0)
        return false;
    // An unfinished polygon's edges are the newest entries of Figures and PolyLines:
    // nothing else is stored while it is under way.
    for (int i = PolyLineCount - edges; i < PolyLineCount; ++i)
        PolyLines[i].Link.clear();
    PolyLineCount -= edges;
    FigureCount -= edges;
    clearCurPolygon();
    return true;
}

bool ImgMap::RemoveLastFigure()
{
    if (FigureCount == 0)
        return false;

    bool hadRow = true;
    if (Figures[FigureCount - 1].FigType != FigureKind::Line) {
        // A rectangle or circle has its row exactly when the dialog's OK gave it a link
        // (a link is required there). One whose dialog was closed by other means has
        // none, and the row of the area before it must stay. Its slot forgets the link,
        // so a later figure drawn there does not seem linked.
        FigureRecord &last = Figures[FigureCount - 1];
        hadRow = !last.Link.isEmpty();
        last.Link.clear();
        --FigureCount;
    } else {
        int marker = -1;
        for (int i = PolyLineCount - 2; i >= 0; --i) {
            if (!PolyLines[i].Link.isEmpty()) {
                marker = i;
                break;
            }
        }
        const int edges = PolyLineCount - 1 - marker;
        for (int i = marker + 1; i < PolyLineCount; ++i)
            PolyLines[i].Link.clear();
        PolyLineCount -= edges;
        FigureCount -= edges;
        if (CurPolygonCount != 0) {
            clearCurPolygon();
            hadRow = false;
        }
    }

    if (editorView) {
        editorView->clearPicture();
        editorView->redrawFigures();
    }
    return hadRow;
}

void ImgMap::ResetFigureTables()
{
    for (int i = 0; i < PolyLineCount; ++i)
        PolyLines[i].Link.clear();
    PolyLineCount = 0;
    for (int i = 0; i < FigureCount; ++i)
        Figures[i].Link.clear();
    FigureCount = 0;
    // The polygon under way belongs to the discarded map: its edges must not become
    // the first vertices of the next map's polygon.
    clearCurPolygon();
    DrawState = 0;
    if (editorView) {
        editorView->clearPicture();
        editorView->setFigureCommandsEnabled(false);
    }
}

void ImgMap::ClearPositionLabels()
{
    if (editorView)
        editorView->clearPositionLabels();
}
