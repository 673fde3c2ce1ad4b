/*
 * Runs a command body in a try block, turns any exception that escapes it into an AppError, and
 * reports it twice with the step reached: to the activity log through a StepRunner, and in a
 * critical message box. ConnectGuarded builds each action's procedure name at the moment it fires.
 */
#include "CommandGuard.h"

#include "StepRunner.h"

#include <QAction>

namespace varnex {

bool RunGuarded(AppContext& ctx, const std::string& sProcedure, const GuardedCommand& command) {
    // Passed by reference, so a step set before a throw reaches the report; it stays 0 when the
    // body never sets one.
    int lStep = 0;
    AppError failure(0, {});
    try {
        command(lStep);
        return true;
    } catch (const std::exception& e) {
        failure = ToAppError(e);
    } catch (...) {
        failure = UnknownAppError();
    }
    StepRunner(ctx.ActivityLog, sProcedure, ErrorEnding::HappenedIn).Report(failure, lStep);
    ctx.Prompt.Show(FormatErrorLine(failure.Number(), failure.Description(),
                                    ErrorEnding::HappenedIn, sProcedure, lStep),
                    MessageStyle::CriticalOK, ctx.MessageTitle());
    return false;
}

void ConnectGuarded(QAction* action, QObject* window, AppContext& ctx,
                    std::function<void()> command) {
    QObject::connect(
        action, &QAction::triggered, window, [action, window, &ctx, command = std::move(command)] {
            const std::string sProcedure = window->objectName().toStdString() + "." +
                                           action->objectName().toStdString() + "_Click";
            RunGuarded(ctx, sProcedure, [&](int&) { command(); });
        });
}

} // namespace varnex
