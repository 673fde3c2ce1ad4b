/*
 * Saves a window's rectangle as text of the form "x,y,width,height", with ",max" appended when the
 * window is maximised. It also reads that text back and moves a rectangle onto a screen.
 */
#include "WindowPlacement.h"

#include <algorithm>
#include <sstream>

namespace varnex {

std::string PlacementText(const WindowPlacement& placement) {
    const PlacementRect& r = placement.rect;
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height) + (placement.bMaximised ? ",max" : "");
}

std::optional<WindowPlacement> ParsePlacement(const std::string& sText) {
    std::istringstream in(sText);
    WindowPlacement placement;
    int* fields[] = {&placement.rect.x, &placement.rect.y, &placement.rect.width,
                     &placement.rect.height};
    for (std::size_t i = 0; i < 4; ++i) {
        // Each number except the last must be followed by a comma. "10,20,640,480,max" parses,
        // while a missing field or any other trailing text fails.
        if (!(in >> *fields[i])) return std::nullopt;
        if (i < 3 && in.get() != ',') return std::nullopt;
    }
    std::string sRest;
    std::getline(in, sRest);
    if (sRest == ",max")
        placement.bMaximised = true;
    else if (!sRest.empty())
        return std::nullopt;
    if (placement.rect.width < 1 || placement.rect.height < 1) return std::nullopt;
    return placement;
}

PlacementRect FitOnScreen(const PlacementRect& wanted, const PlacementRect& screen) {
    PlacementRect r = wanted;
    r.width = std::min(r.width, screen.width);
    r.height = std::min(r.height, screen.height);
    // Shrinking first keeps the clamp's upper bound above its lower one. With a 1920-wide screen
    // at 0, an 800-wide window at x 1900 moves to x 1120.
    r.x = std::clamp(r.x, screen.x, screen.x + screen.width - r.width);
    r.y = std::clamp(r.y, screen.y, screen.y + screen.height - r.height);
    return r;
}

} // namespace varnex
