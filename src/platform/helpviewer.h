#pragma once

#include "platform/platform.h"

// Kelvra's help engine: shows "DodavEdaz.hlp" from the program folder with its
// contents, a search by partial keyword, or a numbered topic.
namespace HelpViewer {
void show(QWidget *parent, const HelpRequest &request);
}
