#include "LocalFileStoreWait.h"

#include "FileErrors.h"

#include <algorithm>
#include <thread>

namespace varnex {

void WaitForLock(const std::function<bool()>& tryLock, const LockWaitRules& rules,
                 const std::string& sShown) {
    using Clock = std::chrono::steady_clock;
    // Short at first, so a lock held for an instant costs an instant; then
    // a tenth of a second, often enough for a busy message to stay live.
    constexpr std::chrono::milliseconds kFirstPause{2};
    constexpr std::chrono::milliseconds kLongestPause{100};
    const Clock::time_point start = Clock::now();
    std::chrono::milliseconds pause = kFirstPause;
    // Tells OnWaitOver however the wait ends, once it has been said.
    struct Said {
        const LockWaitRules& rules;
        bool bSaid = false;
        ~Said() {
            if (bSaid && rules.OnWaitOver) rules.OnWaitOver();
        }
    } said{rules};
    while (!tryLock()) {
        const Clock::duration waited = Clock::now() - start;
        if (waited >= rules.GiveUpAfter)
            throw LockNotGiven(
                sShown, std::chrono::duration_cast<std::chrono::seconds>(rules.GiveUpAfter).count(),
                false);
        if (waited >= rules.NoticeAfter && rules.OnWaiting) {
            said.bSaid = true;
            if (!rules.OnWaiting(sShown)) throw LockNotGiven(sShown, 0, true);
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestPause);
    }
}

} // namespace varnex
