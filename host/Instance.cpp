/*
 * Drives one insert of an effect and records what the plug-in says in return. Calls from the host
 * look a parameter up by name and pass its identifier on; calls from the plug-in arrive through
 * the controller and automation interfaces and end up in `events`. A requested value goes back to
 * the plug-in at once or waits in `echoes`, depending on the chosen `Echo`. The parameter list is
 * read once, at construction.
 */
#include "host/Instance.h"

#include "host/System.h"

#include <algorithm>
#include <utility>

namespace kelvanor::host {

namespace {

/// Far more than any recall of state causes: beyond it, echoes are causing each other.
constexpr int kMostEchoes = 100'000;

// Settling takes several rounds because one step waits for another: a rebuild for the timer, and the new
// latency for the rebuild.
constexpr int kSettlingRounds = 4;
// Per round: four rounds make 120 ms of message loop and 16384 frames, which is about 341 ms of
// sound at 48000 Hz.
constexpr std::chrono::milliseconds kSettlingTime{30};
constexpr int kSettlingFrames = 4096;

} // namespace

Instance::Instance(const Library& loaded, const InstanceOptions& chosen)
    : source(loaded),
      options(chosen),
      object(loaded.create<AAX_IEffectParameters>(AAX_Procedure::kCreateParameters))
{
    const Component& component = source.component(options.stem);
    // The plug-in gets its controller here and may call back before this returns, so the members
    // that the callbacks use are declared ahead of `object`.
    require(object->Initialize(this), "initialise");
    listParameters();
    // Comes after `Initialize`, since building the context asks the effect to fill its private
    // blocks.
    renderContext.emplace(component, *object, options.sampleRate);
}

Instance::~Instance()
{
    // Runs while all members still exist, because the plug-in may report to its host even now.
    object->Uninitialize();
}

void Instance::listParameters()
{
    for (int index = 0; index < object->GetNumberOfParameters(); ++index) {
        AAX_CString id;
        AAX_CString name;
        AAX_ParameterInfo info;
        require(object->GetParameterIDFromIndex(index, id), "list its parameters");
        require(object->GetParameterInfo(id.text.c_str(), name, info), "describe a parameter");
        listed.push_back({id.text, name.text, info});
    }
}

const Parameter& Instance::parameter(std::string_view name) const
{
    const auto found = std::ranges::find(listed, name, &Parameter::name);
    if (found == listed.end())
        throw Failure("no parameter is named \"" + std::string(name) + "\" (describe lists them)");
    return *found;
}

double Instance::value(std::string_view name) const
{
    double normalized = 0;
    require(object->GetParameterNormalizedValue(parameter(name).id.c_str(), normalized), "give a value");
    return normalized;
}

std::string Instance::text(std::string_view name, double normalized) const
{
    AAX_CString shown;
    require(object->GetParameterText(parameter(name).id.c_str(), normalized, shown), "give a value's text");
    return shown.text;
}

void Instance::set(std::string_view name, double normalized)
{
    require(object->UpdateParameterNormalizedValue(parameter(name).id.c_str(), normalized,
                                                   AAX_UpdateSource::kHost),
            "take a value");
}

void Instance::deliverEchoes()
{
    // Counts deliveries, not the length of the queue: if anything still waits after 100,000 of
    // them, it gives up.
    for (int delivered = 0; !echoes.empty(); ++delivered) {
        if (delivered == kMostEchoes)
            throw Failure("the plug-in never stops asking for values");
        // Taken off the queue before the update, which may itself call `RequestValue` and append
        // to the same queue.
        const auto [id, normalized] = std::move(echoes.front());
        echoes.pop_front();
        object->UpdateParameterNormalizedValue(id.c_str(), normalized, AAX_UpdateSource::kEffect);
    }
}

void Instance::settle()
{
    // Comes first, so that the rounds below work on the values that were asked for.
    deliverEchoes();
    const std::vector<float> silence(kSettlingFrames);
    // All inputs share the one silent buffer, while each output gets a stretch of its own: with
    // two channels, at offsets 0 and 4096 of 8192 samples.
    const std::vector<const float*> inputs(channels(), silence.data());
    std::vector<float> discarded(silence.size() * inputs.size());
    std::vector<float*> outputs;
    for (std::size_t start = 0; start < discarded.size(); start += silence.size())
        outputs.push_back(&discarded[start]);

    for (int round = 0; round < kSettlingRounds; ++round) {
        // The timer runs before the audio in each round, so a change made by the one is rendered
        // by the other.
        system::runMessageLoop(kSettlingTime);
        render(inputs.data(), outputs.data(), kSettlingFrames);
    }
}

std::vector<Event> Instance::takeEvents()
{
    return std::exchange(events, {});
}

std::vector<AAX_Code> Instance::chunkIDs() const
{
    std::vector<AAX_Code> ids(object->GetNumberOfChunks());
    for (int index = 0; index < std::ssize(ids); ++index)
        require(object->GetChunkIDFromIndex(index, ids[index]), "list its chunks");
    return ids;
}

Bytes Instance::getChunk(AAX_Code id) const
{
    AAX_Chunk chunk{.id = id};
    require(object->GetChunkSize(id, chunk.size), "measure its state");
    Bytes bytes(chunk.size);
    chunk.data = bytes.data();
    require(object->GetChunk(id, chunk), "give its state");
    // The measured size only makes room. What `chunk` says after the call decides, so a shorter
    // state loses its tail of zeros.
    bytes.resize(chunk.size);
    return bytes;
}

AAX_Result Instance::setChunk(AAX_Code id, Bytes bytes)
{
    // A refusal is returned rather than thrown, so the caller can examine it. The bytes live until
    // the call is over.
    return object->SetChunk(
        id, {.id = id, .size = static_cast<std::uint32_t>(bytes.size()), .data = bytes.data()});
}

AAX_Code Instance::bankChunkID() const
{
    // Takes the first chunk, in the plug-in's order, that is not the controls chunk.
    for (const AAX_Code id : chunkIDs())
        if (id != kControlsChunk)
            return id;
    throw Failure("the plug-in has no banks");
}

void Instance::SetSignalLatency(std::int32_t frames) noexcept
{
    reportedLatency = frames;
    events.push_back({Event::Kind::kLatency, {}, static_cast<double>(frames)});
}

AAX_IAutomation* Instance::GetAutomation() noexcept
{
    return options.echo == Echo::kNoAutomation ? nullptr : this;
}

void Instance::PostPacket(const char* id) noexcept
{
    if (onPacket)
        onPacket(id);
}

void Instance::RequestValue(const char* id, double normalized) noexcept
{
    // Noted before the update, so that events which the update causes come after the request that
    // led to them.
    note(Event::Kind::kValue, id, normalized);
    if (options.echo == Echo::kDeferred)
        echoes.emplace_back(id, normalized);
    else
        object->UpdateParameterNormalizedValue(id, normalized, AAX_UpdateSource::kEffect);
}

void Instance::note(Event::Kind kind, std::string_view id, double normalized)
{
    // An identifier that is not listed is recorded as it stands, so the event is not lost.
    const auto found = std::ranges::find(listed, id, &Parameter::id);
    events.push_back({kind, found == listed.end() ? std::string(id) : found->name, normalized});
}

} // namespace kelvanor::host
