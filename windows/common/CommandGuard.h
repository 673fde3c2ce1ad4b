#pragma once
// The one guard every viewer's menu command runs inside. An error that
// escapes a command is logged in the "Error n (description) happened in
// WINDOW.COMMAND at step" form, with the step the command had reached, and
// shown to the user in a critical message box with the same words; the
// window stays open and usable. (Inside a command, procedures that log and
// carry on step by step keep their own StepRunner.)

#include "AppContext.h"

#include <QString>

#include <functional>
#include <string>

class QAction;
class QObject;

namespace varnex {

// The command's body; it may set lStep to the numbered step it is in.
using GuardedCommand = std::function<void(int& lStep)>;

// Runs `command` as procedure sProcedure ("frmCode.mnuEditSearch_Click").
// False when it failed (logged and shown).
bool RunGuarded(AppContext& ctx, const std::string& sProcedure, const GuardedCommand& command);

// Runs `command` under the guard each time `action` is triggered, as the
// procedure "<window's object name>.<action's object name>_Click".
void ConnectGuarded(QAction* action, QObject* window, AppContext& ctx,
                    std::function<void()> command);

} // namespace varnex
