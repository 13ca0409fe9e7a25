#pragma once

#include "codegen/outputmode.h"
#include "model/jsmode.h"

#include <QList>

// The registry of the output modes: one row per mode, in the order of the JavaScript
// flags (Disabled, StatusBar, SwitchImages, TextArea, ToolTips), which is also the order
// of the JavaScript Options dialog's options. A new mode is one OutputMode class and one
// row here.
namespace OutputModes {

const QList<const OutputMode *> &all();
// The class of a mode; the disabled mode's for a value outside the list.
const OutputMode &of(JSMode mode);

} // namespace OutputModes
