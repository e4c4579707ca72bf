#pragma once

#include "host/Instance.h"
#include "host/commands/Sound.h"
#include "support/RealtimeWatch.h"

#include <random>

namespace kelvanor::test {

using Random = std::mt19937;

/// All that render calls did wrong.
struct RenderFaults {
    int notFinite = 0; ///< Output samples, as are the next.
    int unwritten = 0;
    int strayWrites = 0; ///< Samples changed beside a buffer, or in an input that is no output.
    int modeChanges = 0; ///< Calls that left the host's floating-point mode changed.
    RealtimeWatch::Offences offences{};

    bool operator==(const RenderFaults&) const = default;
};

inline constexpr RenderFaults kNoFaults;

std::ostream& operator<<(std::ostream& stream, const RenderFaults& faults);

/// Renders through buffers of its own, which show what a call did to them, and of which none is aligned for
/// vector instructions. [audio thread]
class CheckedRenderer {
public:
    static constexpr int kLongestBlock = 16384;

    /// [control thread]
    explicit CheckedRenderer(host::Instance& rendered);

    /// Replaces some frames of `sound` by their rendering, in one call.
    void render(host::Sound& sound, int first, int frames);

    /// The same for all of it, in blocks of one length but for the last.
    void render(host::Sound& sound, int blockLength);

    const RenderFaults& faults() const { return found; }

    bool inPlace = false;

private:
    using Buffers = std::array<std::vector<float>, host::kMostChannels>;

    void callWatched(Buffers& from, Buffers& to, int frames);

    host::Instance& instance;
    Buffers inputs;
    Buffers outputs;
    RenderFaults found;
};

/// White noise at full scale, for `instance`. A seed gives the same first channel in mono and in stereo.
host::Sound noiseFor(host::Instance& instance, int frames, unsigned seed = 1);

/// From 1 to `longest`, as many short ones as long ones.
int randomBlockLength(Random& random, int longest = CheckedRenderer::kLongestBlock);

} // namespace kelvanor::test
