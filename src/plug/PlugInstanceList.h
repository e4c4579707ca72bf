#pragma once

// One timer of 10 ms serves every live instance, and exists only while there is one. It fires in the message
// loop of the thread that last added or removed an instance. [any thread but the audio thread]

namespace kelvanor {

class PlugBase;

void registerPlugInstance(PlugBase& plug);
/// Once this returns, no tick is inside `plug` on another thread, and none will enter it.
void unregisterPlugInstance(PlugBase& plug);

/// Calls `onTimer` of every instance, oldest first.
void plugTimerProc();

} // namespace kelvanor
