#pragma once

#include "dsp/FFTEQBank.h"
#include "plug/BlockProcessor.h"
#include "plug/CoreSettings.h"
#include "plug/PlugBaseJSON.h"
#include "plug/PlugEditor.h"

#include <filesystem>

namespace kelvanor {

/// The equaliser, one for each insert in the host.
///
/// [control thread]. The audio thread enters through the process operations alone, and touches nothing but
/// `processor`, `bank` and `sampleCounter`.
class Plug final : public PlugBaseJSON {
public:
    /// Reads the settings and the default bank, and is then ready for audio at 44.1 kHz. Without `makeEditor`
    /// it runs without one.
    explicit Plug(audioMasterCallback host, const EditorFactory& makeEditor = {});
    ~Plug() override;

    // Life and the host (Plug.cpp)

    /// Takes up the sample rate and the settings, and forgets all audio.
    void resume() override;

    std::string getProductString() const override { return "Kelvanor"; }
    int getVendorVersion() const override { return 1; }
    int canDo(std::string_view capability) const override { return capability == "bypass" ? 1 : 0; }
    bool setBypass(bool on) override;

    const std::filesystem::path& getDefaultBankPath() const { return defaultBankPath; }

    // Parameters (PlugParameters.cpp)

    void setParameter(int index, float value) override;
    void setProgram(int program) override;
    /// With AutoListen on, a band is heard alone while its frequency or Q is being edited.
    bool beginEdit(int index) override;
    bool endEdit(int index) override;

    /// These apply Scale to a band's gain and Shift to its frequency, and "Show True Q" to its Q in the first
    /// alone. A shifted frequency is the one that runs, which stays within the band's range.
    float toRealValue(int index, float normalized) const override;
    float toNormalizedValue(int index, float real) const override;
    std::string formatParameterValue(int index, float normalized, bool noteNames) const override;
    bool isSwitchParameter(int index) const override;

    // Keeping the sound in step (PlugRefresh.cpp)

    /// Reads the user's preferences again, and has the editor do so.
    void applySettings();
    void updateDsp(bool force) override;
    /// Tells the host if the latency has changed.
    void updateLatency();
    void onTimer() override;
    void ensureWorkBuffers(int frames) { processor.ensureWorkBuffers(frames); }

    // For the editor's displays

    /// Null if there is no such band or channel.
    const EQ* getBand(int band, int channel) const { return bank.getBand(band, channel); }
    /// 1 in every stereo mode but Stereo, and in Stereo when the host gave the last block one channel. That
    /// channel is shown as the left one.
    int getProcessedChannelCount() const;
    /// Has the meters, and an analyser that follows them, read the signal before the equaliser.
    void setMeterPrePost(bool pre);

    float getMeterLevel(bool right) const override;
    bool isClipped() const override { return processor.meters.isClipped(); }
    void setClipped(bool clipped) override { processor.meters.setClipped(clipped); }
    /// The newest samples, oldest first, into two spans of one length: at most 8192.
    void getAnalyserData(std::span<double> left, std::span<double> right) const;

private:
    void processBlockFloat(const float* const* inputs, float* const* outputs, int frames) override;
    void processBlockDouble(const double* const* inputs, double* const* outputs, int frames) override;

    JSONPtr saveStateToJson(bool isPreset) override;
    JSONPtr loadStateFromJson(std::string_view text, bool isPreset) override;
    void readStateExtras(const JSONNode& root) override;
    double convertLoadedValue(int index, double value) const override;

    void showAgain(int index);
    void rebuildWhenDue(bool force);
    void rebuildIfChanged(int mode);
    void sendBlockSettings();
    StereoMode stereoMode() const;

    FFTEQBank bank;
    BlockProcessor processor{bank};

    CoreSettings settings;
    MeterBallistics ballistics;
    bool metersPre = false;
    int listenedBand = kNoBand;

    /// What the bank last designed from. Nothing once its sample rate or kernel length may have changed.
    using Design = std::pair<int, std::array<BandSettings, EQBank::kNumBands>>;
    std::optional<Design> lastDesign;
    std::int64_t lastUpdateTick = 0;
    bool dspUpdatePending = false; ///< A rebuild was put off, and the timer will see to it.

    bool stateHas48 = true; ///< Of the state being loaded.
    std::filesystem::path defaultBankPath;
};

/// Null when memory runs out.
std::unique_ptr<Plug> createPlug(audioMasterCallback host, const EditorFactory& makeEditor = {});

} // namespace kelvanor
