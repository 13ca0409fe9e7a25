/*
 * Filters window activation and deactivation events out of a view's viewport, and a tree's header
 * viewport, while the active and inactive palettes are equal; other events pass through.
 */
#include "platform/samelookwheninactive.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QTreeView>

namespace {

class SameLookWhenInactive : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because the filter is only installed on viewports, which are widgets.
        if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            && static_cast<QWidget *>(watched)->palette().isEqual(QPalette::Active,
                                                                  QPalette::Inactive))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepLookWhenInactive(QAbstractItemView *view)
{
    // The view owns the filter, so both go together.
    auto *filter = new SameLookWhenInactive(view);
    view->viewport()->installEventFilter(filter);
    if (auto *tree = qobject_cast<QTreeView *>(view))
        tree->header()->viewport()->installEventFilter(filter);
}
