#pragma once

#include "host/Library.h"
#include "host/RenderContext.h"

#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace kelvanor::host {

/// When a value that the plug-in asks for comes back to it. Workstations differ in this.
enum class Echo {
    kImmediate,    ///< Inside the request.
    kDeferred,     ///< At the next `Instance::deliverEchoes`.
    kNoAutomation, ///< The host takes no requests, so the plug-in has to apply them itself.
};

struct InstanceOptions {
    AAX_Stem stem = AAX_Stem::kStereo;
    float sampleRate = 48000;
    Echo echo = Echo::kImmediate;
};

struct Parameter {
    std::string id;
    std::string name;
    AAX_ParameterInfo info;
};

/// Something that the plug-in told its host.
struct Event {
    enum class Kind { kTouch, kValue, kRelease, kLatency };

    Kind kind;
    std::string parameter; ///< Its name; empty for a latency.
    double value = 0;      ///< Normalised, or a latency in frames.

    bool operator==(const Event&) const = default;
};

using Bytes = std::vector<std::uint8_t>;

/// One insert of the effect, and the host's side of it. Parameters go by name, and whatever fails throws a
/// `Failure`. [control thread, but for `render`]
class Instance final : public AAX_IController, private AAX_IAutomation {
public:
    explicit Instance(const Library& loaded, const InstanceOptions& chosen = {});
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    const Library& library() const { return source; }
    AAX_IEffectParameters& effect() const { return *object; }
    RenderContext& context() { return *renderContext; }
    int channels() const { return channelsOf(options.stem); }

    const std::vector<Parameter>& parameters() const { return listed; }
    const Parameter& parameter(std::string_view name) const;
    double value(std::string_view name) const;
    std::string text(std::string_view name, double normalized) const;

    /// As the host's automation would.
    void set(std::string_view name, double normalized);

    /// Goes on until the echoes cause no further requests.
    void deliverEchoes();

    /// Runs the message loop and renders silence until the plug-in has caught up with its parameters: its
    /// timer has run, its latency is known and its ramps have ended. Not while another thread renders.
    void settle();

    /// See `RenderContext::render`. [audio thread]
    void render(const float* const* inputs, float* const* outputs, int frames)
    {
        renderContext->render(inputs, outputs, frames);
    }

    int latency() const { return reportedLatency; }

    /// All since the last call, oldest first.
    std::vector<Event> takeEvents();

    /// In the plug-in's order. A host's project holds one chunk of each.
    std::vector<AAX_Code> chunkIDs() const;
    Bytes getChunk(AAX_Code id) const;
    [[nodiscard]] AAX_Result setChunk(AAX_Code id, Bytes bytes);

    /// The chunk of the plug-in's own making, whose bytes are also those of a bank file.
    AAX_Code bankChunkID() const;

    /// Hears the identifier of each parameter that `DispatchPackets` posts.
    std::function<void(const char* id)> onPacket;

private:
    float GetSampleRate() noexcept override { return options.sampleRate; }
    AAX_Stem GetStemFormat() noexcept override { return options.stem; }
    void SetSignalLatency(std::int32_t frames) noexcept override;
    AAX_IAutomation* GetAutomation() noexcept override;
    IACFUnknown* GetEffectParameters() noexcept override { return object.get(); }
    void PostPacket(const char* id) noexcept override;

    void Touch(const char* id) noexcept override { note(Event::Kind::kTouch, id); }
    void RequestValue(const char* id, double normalized) noexcept override;
    void Release(const char* id) noexcept override { note(Event::Kind::kRelease, id); }

    void listParameters();
    void note(Event::Kind kind, std::string_view id, double normalized = 0);

    const Library& source;
    InstanceOptions options;
    std::vector<Parameter> listed;
    std::deque<std::pair<std::string, double>> echoes;
    std::vector<Event> events;
    int reportedLatency = 0;
    ACFReference<AAX_IEffectParameters> object;
    std::optional<RenderContext> renderContext;
};

} // namespace kelvanor::host
