/*
 * Restores two check boxes from the settings, then stores each later click under the same key.
 */
#include "editor/outputboxes.h"

#include "editor/imagemapeditorui.h"
#include "formats/settings.h"

#include <QCheckBox>

namespace OutputBoxes {

void remember(ImageMapEditorUi &ui)
{
    const Settings settings;
    // Modern HTML first: it lets the scaling box be chosen.
    ui.chkModernHtml->setChecked(settings.flag(ModernHtmlKey, false));
    ui.chkScaleMap->setChecked(settings.flag(ScaleMapKey, false));
    for (QCheckBox *box : {ui.chkModernHtml, ui.chkScaleMap}) {
        const QString key = box == ui.chkModernHtml ? ModernHtmlKey : ScaleMapKey;
        // setChecked() does not emit clicked(), so setting a box from code stores nothing; the key
        // is captured by value because the lambda outlives the loop.
        QObject::connect(box, &QCheckBox::clicked, box, [key](bool checked) {
            Settings kept;
            kept.setValue(key, checked);
        });
    }
}

} // namespace OutputBoxes
