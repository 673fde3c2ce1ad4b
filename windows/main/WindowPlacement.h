#pragma once
// Where the main window was left, as the settings file keeps it
// ("x,y,width,height" and whether it was maximised), and how a size and
// place are made to fit the screen the window opens on: a window larger
// than the screen is shrunk to it, one that lies off the screen (a monitor
// since unplugged) is moved back onto it.

#include <optional>
#include <string>

namespace varnex {

struct PlacementRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PlacementRect&) const = default;
};

struct WindowPlacement {
    PlacementRect rect;
    bool bMaximised = false;
    bool operator==(const WindowPlacement&) const = default;
};

std::string PlacementText(const WindowPlacement& placement);
// Nothing for text that is not four whole numbers (and an optional ",max"),
// or for a size below one pixel.
std::optional<WindowPlacement> ParsePlacement(const std::string& sText);

// The rectangle moved and shrunk as little as needed to lie wholly on screen.
PlacementRect FitOnScreen(const PlacementRect& wanted, const PlacementRect& screen);

} // namespace varnex
