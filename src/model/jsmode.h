#pragma once

// The five JavaScript modes in the order in which their flags are tested.
enum class JSMode { Disabled = 0, StatusBar = 1, SwitchImages = 2, TextArea = 3, ToolTips = 4 };
