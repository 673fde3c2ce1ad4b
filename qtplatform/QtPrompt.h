#pragma once
// Message boxes for the engine's prompts, parented to a window of the program.

#include "seams/IBusyPointer.h"
#include "seams/IPrompt.h"

class QWidget;

namespace varnex {

class QtPrompt : public IPrompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    MessageButton Show(const std::string& sText, MessageStyle eStyle,
                       const std::string& sTitle) override;

private:
    QWidget* m_parent;
};

// The busy (hourglass) pointer over the whole application.
class QtBusyPointer : public IBusyPointer {
public:
    void SetBusy(bool bBusy) override;
};

} // namespace varnex
