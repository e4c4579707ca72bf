// A library that leans on all that the C++ runtime needs of threads.

#include <windows.h>

#include <mutex>
#include <sstream>
#include <stdexcept>

namespace {

std::recursive_mutex mutex;
int total = 0;

int slowly(int value)
{
    Sleep(2);
    return value;
}

} // namespace

/// Answers the sum of all calls so far, each of which adds 1 unless the runtime fails it.
extern "C" __declspec(dllexport) int countCall()
{
    static int initialisations = 0;
    static const int step = slowly(++initialisations);
    try {
        throw std::runtime_error((std::ostringstream() << step).str());
    } catch (const std::exception& error) {
        const std::scoped_lock outer(mutex);
        mutex.lock();
        mutex.unlock();
        total = slowly(total) + std::stoi(error.what());
        return total;
    }
}
