#pragma once
// How a writer of the file store waits for a lock another program holds on
// the file it is about to replace: quietly for a moment (most holders are
// done within it), then said, and given up after a bound, so an edit never
// hangs without a word behind a program that keeps the file open.

#include <chrono>
#include <functional>
#include <string>

namespace varnex {

struct LockWaitRules {
    // The wait is said (OnWaiting) once it has lasted this long ...
    std::chrono::milliseconds NoticeAfter{1000};
    // ... and given up after this long, with an error naming the file.
    std::chrono::milliseconds GiveUpAfter{30000};
    // Called when the wait has lasted NoticeAfter, and again at every look
    // at the lock (about ten times a second) while it lasts, with the path
    // as the caller gave it. False stops the wait: the write then fails
    // with its file untouched. A window shows a busy message that can be
    // cancelled here; the command line says one line the first time.
    std::function<bool(const std::string& sPath)> OnWaiting;
    // Called once the wait is over (the lock had, given up or cancelled)
    // when OnWaiting was called during it, so a busy message can go.
    std::function<void()> OnWaitOver;
};

// Tries tryLock until it answers true, as the rules say. Throws the
// LockNotGiven error once the bound has passed or OnWaiting answers false.
void WaitForLock(const std::function<bool()>& tryLock, const LockWaitRules& rules,
                 const std::string& sShown);

} // namespace varnex
