/*
 * Builds both control plugins once, owned by this collection through their Qt parent, and hands
 * Designer the same list each time.
 */
#include "VarnexDesignerPlugins.h"

#include "ControlPlugins.h"

namespace varnex::designer {

VarnexDesignerPlugins::VarnexDesignerPlugins(QObject* parent) : QObject(parent) {
    m_widgets.append(new ZXScreenPlugin(this));
    m_widgets.append(new ctlVorEditableGridPlugin(this));
}

QList<QDesignerCustomWidgetInterface*> VarnexDesignerPlugins::customWidgets() const {
    return m_widgets;
}

} // namespace varnex::designer
