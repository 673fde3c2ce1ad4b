#pragma once
// The program's busy message while a save waits for another program to let
// go of the file: from the first second of the wait, a box over the window
// the user works in says "waiting for another program to finish with
// FILE..." with a Cancel button, and goes once the wait is over. The window
// stays drawn meanwhile, since the box lets the events through.

#include "LocalFileStoreWait.h"

namespace varnex {

// The file store's rules of waiting, said in that box. Cancel stops the
// wait, and the write fails with its file untouched.
LockWaitRules QtLockWaitRules();

} // namespace varnex
