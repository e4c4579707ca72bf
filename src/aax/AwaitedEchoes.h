#pragma once

#include <algorithm>
#include <deque>

namespace kelvanor {

/// The values of one parameter that the plug-in object has applied and sent to the host, which will send them
/// back. By then the user may have chosen another program or snapshot, and to apply an echo would write it
/// into that one. [control thread]
class AwaitedEchoes {
public:
    void expect(float value)
    {
        if (values.size() == kMost)
            values.pop_front();
        values.push_back(value);
    }

    /// Whether `value` was awaited. Hosts keep the order but may skip some, so earlier ones no longer are.
    bool receive(float value)
    {
        const auto found = std::ranges::find(values, value);
        if (found == values.end())
            return false;
        values.erase(values.begin(), std::next(found));
        return true;
    }

    void clear() { values.clear(); }

private:
    /// Seconds of a drag. It only bounds the list under a host that never answers.
    static constexpr std::size_t kMost = 1024;

    std::deque<float> values;
};

} // namespace kelvanor
