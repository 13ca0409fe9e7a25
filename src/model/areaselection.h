#pragma once

#include <QList>

// The areas selected with a state of the map, by their places in the list, in the order
// they were chosen: the first is the one a command for a single area acts on. Empty: none.
using AreaSelection = QList<int>;
