/*
 * Holds one shared instance of each output mode and finds the one for a given JSMode by asking
 * each in turn.
 */
#include "codegen/outputmodes.h"

#include "codegen/outputmode_disabled.h"
#include "codegen/outputmode_statusbar.h"
#include "codegen/outputmode_switchimages.h"
#include "codegen/outputmode_textarea.h"
#include "codegen/outputmode_tooltips.h"

namespace OutputModes {

const QList<const OutputMode *> &all()
{
    // Static, so the pointers in the list and the references from of() stay valid after the call.
    static const DisabledMode disabled;
    static const StatusBarMode statusBar;
    static const SwitchImagesMode switchImages;
    static const TextAreaMode textArea;
    static const ToolTipsMode toolTips;
    static const QList<const OutputMode *> modes {&disabled, &statusBar, &switchImages, &textArea,
                                                  &toolTips};
    return modes;
}

const OutputMode &of(JSMode mode)
{
    for (const OutputMode *m : all()) {
        if (m->mode() == mode)
            return *m;
    }
    // Relies on the disabled mode standing first in the list.
    return *all().constFirst();
}

} // namespace OutputModes
