/*
 * Keeps one process-wide set of openers, created on first call.
 */
#include "ViewerOpeners.h"

namespace varnex {

ViewerOpeners& RegisteredOpeners() {
    static ViewerOpeners openers;
    return openers;
}

} // namespace varnex
