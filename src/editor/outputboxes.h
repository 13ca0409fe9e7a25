#pragma once

#include <QString>

struct ImageMapEditorUi;

// The Options tab's "Modern HTML (HTML5)" and "Scale with the picture" boxes as the user
// last left them: a new editor window starts with them so, and each click on them is
// kept in Kelvra's settings at once. A map read back from a page shows its own style in
// them without changing what is kept.
namespace OutputBoxes {

inline const QString ModernHtmlKey = QStringLiteral("ImageMapEditor/ModernHtml");
inline const QString ScaleMapKey = QStringLiteral("ImageMapEditor/ScaleMap");

// Checks the boxes as kept, and keeps what the user clicks from now on.
void remember(ImageMapEditorUi &ui);

} // namespace OutputBoxes
