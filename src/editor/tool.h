#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>

// A tool over the editor's picture. The editor hands it the pointer and the keys as plain
// values: buttons as Toolkit::vbLeftButton ..., positions in picture pixels (fractions
// while zoomed), keys as a Qt::Key code with its modifiers. A tool reaches the editor
// only through its ToolContext, and draws over the picture through it too: a rubber band
// as an inverted outline, a finished figure in the figure colour, the selection with its
// handles; the picture itself is never changed.
//
// Each tool is one class, listed once in ToolRegistry with the Tools-menu id it answers
// to (5 Rectangle, 6 Circle, 7 Line, ToolRegistry::CursorId for the cursor,
// ToolRegistry::TraceId for Trace Area).
class Tool
{
public:
    virtual ~Tool() = default;

    // The Tools-menu id: mnuFigNum(id), or ToolRegistry::CursorId for mnuCursor,
    // ToolRegistry::TraceId for mnuTrace.
    virtual int menuId() const = 0;
    // The first status panel while the tool is checked.
    virtual QString statusText() const = 0;

    virtual void press(int button, QPointF at) = 0;
    virtual void move(int buttons, QPointF at) = 0;
    virtual void release(int button, QPointF at) = 0;
    virtual void doubleClick(int button, QPointF at)
    {
        Q_UNUSED(button);
        Q_UNUSED(at);
    }
    // A key over the picture; false when the tool does not take it.
    virtual bool key(int key, Qt::KeyboardModifiers modifiers)
    {
        Q_UNUSED(key);
        Q_UNUSED(modifiers);
        return false;
    }
    // The figure or drag under way is given up; returns whether there was one.
    virtual bool abandon() = 0;
    // The editor cleared what was drawn over the picture: the tool shows nothing any more.
    virtual void surfaceCleared() { }
};
