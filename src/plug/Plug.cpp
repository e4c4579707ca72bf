#include "plug/Plug.h"

#include "platform/effect/AEffEditor.h"
#include "platform/os/Resources.h"
#include "plug/GlobalSettings.h"
#include "plug/PlugInstanceList.h"
#include "plug/TagNameTable.h"

namespace kelvanor {
namespace {

// Slopes once ended at 36 dB an octave. A state from since then says so with this member.
constexpr std::string_view kHas48Key = "has48";
constexpr double kOldSlopeRange = 36.0 / 48.0;

} // namespace

Plug::Plug(audioMasterCallback host, const EditorFactory& makeEditor) : PlugBaseJSON(host)
{
    registerTagNames();
    ensureWorkBuffers(BlockProcessor::kMaxBlock);
    setSnapshotSelectorParam(kABBank);

    if (makeEditor) {
        setEditor(makeEditor(*this));
        plugEditor = dynamic_cast<PlugEditor*>(getEditor());
    }

    GlobalSettings::instance().initDefaults(os::findTextResource("defaults", "json"));
    applySettings();
    defaultBankPath = GlobalSettings::loadDefaultBank("Default Bank.kvb", "Factory Bank.kvb", *this);
    resume();
    registerPlugInstance(*this);
}

Plug::~Plug()
{
    unregisterPlugInstance(*this);
    // The editor goes while this object is whole: closing it in mid-drag ends a gesture here.
    close();
    plugEditor = nullptr;
    setEditor(nullptr);
}

std::unique_ptr<Plug> createPlug(audioMasterCallback host, const EditorFactory& makeEditor)
{
    try {
        return std::make_unique<Plug>(host, makeEditor);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Plug::resume()
{
    applySettings();
    listenedBand = kNoBand;
    bank.setSampleRate(getSampleRate());
    processor.meters.clearLevels();
    processor.analyser.clear();
    processor.renewDelayRings(settings.delayLength);
    // Not the nearer base's: a host may still be reading the last chunk.
    PlugBase::resume(); // NOLINT(bugprone-parent-virtual-call)
}

bool Plug::setBypass(bool on)
{
    setParameter(kBypass, on ? 1 : 0);
    return true;
}

void Plug::processBlockFloat(const float* const* inputs, float* const* outputs, int frames)
{
    processor.process(inputs, outputs, frames);
}

void Plug::processBlockDouble(const double* const* inputs, double* const* outputs, int frames)
{
    processor.process(inputs, outputs, frames);
}

/// A host that gives the plug-in one channel gives the meters one to follow, whatever the stereo mode.
int Plug::getProcessedChannelCount() const
{
    return stereoMode() == StereoMode::kStereo ? processor.meters.getChannelCount() : 1;
}

float Plug::getMeterLevel(bool right) const
{
    return static_cast<float>(processor.meters.getLevel(right));
}

void Plug::getAnalyserData(std::span<double> left, std::span<double> right) const
{
    processor.analyser.read(left, right);
}

JSONPtr Plug::saveStateToJson(bool isPreset)
{
    JSONPtr root = PlugBaseJSON::saveStateToJson(isPreset);
    // The selection is among the editor's settings, but without it a bank would come back sounding different.
    if (plugEditor)
        plugEditor->saveEditorState(*root, isPreset);
    else if (!isPreset)
        writeSelection(*addJSONItemToObject(*root, kSettingsKey, createJSONObject()));
    addJSONItemToObject(*root, kHas48Key, createJSONString("yes"));
    return root;
}

JSONPtr Plug::loadStateFromJson(std::string_view text, bool isPreset)
{
    JSONPtr root = PlugBaseJSON::loadStateFromJson(text, isPreset);
    if (root && plugEditor)
        plugEditor->loadEditorState(*root, isPreset);
    return root;
}

void Plug::readStateExtras(const JSONNode& root)
{
    stateHas48 = getJSONObjectItem(&root, kHas48Key) != nullptr;
}

double Plug::convertLoadedValue(int index, double value) const
{
    const bool isSlope = index == kHPF2Order || index == kHPFOrder || index == kLPFOrder;
    return isSlope && !stateHas48 ? value * kOldSlopeRange : value;
}

} // namespace kelvanor
