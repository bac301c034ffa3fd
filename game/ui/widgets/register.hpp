#pragma once
// Registers the interface widgets (buttons, panels, scroll frames and their rows, the
// scroll bar and the slider, the text field) with the object registry, parents first.
namespace fw::game {
void registerWidgetObjects();
}
