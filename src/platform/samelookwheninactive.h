#pragma once

class QAbstractItemView;

// Item views repaint their whole viewport whenever their window becomes active or
// inactive, for selection colours that differ between the two. Where the palette has
// the same colours for both, there is nothing to repaint: this keeps such a view, and its
// header if it has one, from repainting then.
void keepLookWhenInactive(QAbstractItemView *view);
