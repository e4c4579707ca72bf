#pragma once

#include "platform/effect/AudioEffectX.h"
#include "plug/PlugProgram.h"
#include "plug/UndoHistory.h"

#include <atomic>

namespace kelvanor {

class PlugEditor;

/// What a wrapper for another plug-in format needs beyond the effect layer.
class AuWrappableInterface {
public:
    virtual ~AuWrappableInterface() = default;

    /// Normalised; 0 for an index that names no parameter.
    virtual float getParameterDefault(int index) const = 0;
};

/// Parameters, programs, A/B snapshots and undo, with no word of what the parameters do.
///
/// A value is stored in three places at once: the live table, the current program and the current snapshot.
/// An index out of range stores nothing, and reads as 0 or the empty text.
///
/// [control thread], but for the operations marked otherwise.
class PlugBase : public AudioEffectX, public AuWrappableInterface {
public:
    static constexpr int kNoSelector = -1;

    explicit PlugBase(audioMasterCallback host);

    // Life and audio (PlugBase.cpp)

    void resume() override;
    void setSampleRate(float rate) override;
    /// Replaces its output, like the other two. [audio thread]
    void process(const float* const* inputs, float* const* outputs, int frames) override;
    void processReplacing(const float* const* inputs, float* const* outputs, int frames) override;
    void processDoubleReplacing(const double* const* inputs, double* const* outputs, int frames) override;

    /// Brings the sound into line with the parameters. Unless forced, it may put off what is costly.
    virtual void updateDsp(bool /*force*/) {}
    virtual void onTimer() {}

    /// A linear envelope; negative where there are no meters.
    virtual float getMeterLevel(bool /*right*/) const { return -1; }
    virtual bool isClipped() const { return false; }
    virtual void setClipped(bool /*clipped*/) {}

    // Answers to the host (PlugBase.cpp)

    std::string getVendorString() const override { return "Tarnwick"; }
    PlugCategory getPlugCategory() const override { return kPlugCategoryEffect; }
    std::optional<PinProperties> getInputProperties(int index) override;
    std::optional<PinProperties> getOutputProperties(int index) override;
    std::intptr_t vendorSpecific(std::int32_t index, std::intptr_t value, void* pointer,
                                 float option) override;
    /// Whether a host with fewer channels may lower the record's counts, rather than pass null channels.
    bool acceptsHostChannelCount() const { return false; }

    // Parameters (PlugBaseParameters.cpp)

    /// Limits the value to 0..1, and ignores one that is not finite. An index that names no parameter is only
    /// passed on to the editor.
    void setParameter(int index, float value) override;
    float getParameter(int index) const override;
    float getParameterDefault(int index) const override;
    /// Before Scale or Shift, unlike `toRealValue`.
    float getParameterRealValue(int index) const;

    /// Between normalised values and the numbers that the user sees.
    virtual float toRealValue(int index, float normalized) const;
    virtual float toNormalizedValue(int index, float real) const;

    std::string getParameterName(int index) const override;
    std::string getParameterLabel(int index) const override;
    std::string getParameterDisplay(int index) const override;
    /// With `noteNames` a frequency reads "A4+0".
    std::string getParameterValueText(int index, bool noteNames) const;
    virtual std::string formatParameterValue(int index, float normalized, bool noteNames) const;

    /// See `ParamRange`.
    int getParameterStepCount(int index) const;
    int getParameterStepSize(int index) const;
    virtual bool isSwitchParameter(int /*index*/) const { return false; }

    // Gestures and undo (PlugBaseParameters.cpp)

    bool beginEdit(int index) override;
    bool endEdit(int index) override;
    void undo();
    void redo();
    void clearUndoHistory() { history.clear(); }

    // Programs and snapshots (PlugBasePrograms.cpp)

    void setProgram(int program) override;
    /// Only moves the mark, and applies nothing.
    void setCurrentProgramIndex(int program);
    std::string getProgramName() const override;
    void setProgramName(std::string_view name) override;
    std::optional<std::string> getProgramNameIndexed(int category, int program) const override;
    void setProgramNameIndexed(std::string_view name, int program);

    void recallSnapshot(int row);
    /// The user's choice of a row. It is a gesture on the selector to the host, which can record it, but none
    /// to Undo: comparing is not editing.
    void selectSnapshot(int row);
    /// Copies the live values into `row`, which does not become current.
    void storeSnapshot(int row);
    int getCurrentSnapshot() const { return currentSnapshot; }
    /// That parameter then always holds `selectorValueOf` the current row, and setting it recalls another.
    void setSnapshotSelectorParam(int index) { snapshotSelectorParam = index; }
    static float selectorValueOf(int row) { return static_cast<float>(row) / (kNumSnapshots - 1); }

protected:
    /// [audio thread]
    virtual void processBlockFloat(const float* const* inputs, float* const* outputs, int frames) = 0;
    virtual void processBlockDouble(const double* const* inputs, double* const* outputs, int frames) = 0;

    /// Only moves the mark, like `setCurrentProgramIndex`.
    void setCurrentSnapshotIndex(int row);

    enum class Automate { kNothing, kAllButSelector, kAll };
    /// Tells the host, the signal processing and the editor that every value may have changed.
    void announceValues(Automate automate);

    ParamTable params = kParamDefaults;
    std::array<PlugProgram, kNumPrograms> programs;
    std::array<PlugProgram, kNumSnapshots> snapshots;

    PlugEditor* plugEditor = nullptr; ///< The effect's editor, if it has one.
    bool recallAutomates = true;      ///< The host hears of each value in a recalled snapshot.
    bool recalling = false;           ///< Many values are changing as one; the host's echo selects nothing.
    bool loading = false;             ///< A state is half applied, and nothing is announced yet.

    /// Frames processed since `updateDsp` last reset it. [any thread]
    std::atomic<std::uint32_t> sampleCounter = 0;

private:
    void countFrames(int frames);
    PinProperties describePin(std::string_view side, int index, int channels) const;
    void store(int index, float value);
    void restore(std::optional<UndoEntry> entry);
    void recall(const ParamValues& values, Automate automate);

    int currentSnapshot = 0;
    int snapshotSelectorParam = kNoSelector;
    UndoHistory history;
};

} // namespace kelvanor
