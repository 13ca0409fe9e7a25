#include "platform/helpviewer.h"

void HelpViewer::show(QWidget *, const HelpRequest &) { }
