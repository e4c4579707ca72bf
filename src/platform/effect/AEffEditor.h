#pragma once

#include "platform/effect/VstKeyCode.h"

#include <cstdint>

namespace kelvanor {

class AudioEffectX;

struct ERect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
};

/// An effect's editor as its host sees it. It lives as long as the effect, and has a window only between
/// `open` and `close`. The key and wheel operations answer whether they used the event. [control thread]
class AEffEditor {
public:
    explicit AEffEditor(AudioEffectX* owner) : effect(owner) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    AudioEffectX* getEffect() const { return effect; }

    /// The size that the window has or will have; null for an editor that does not know it.
    virtual const ERect* getRect() const { return nullptr; }

    /// `parent` is the host's window.
    virtual bool open(void* parent)
    {
        systemWindow = parent;
        return true;
    }
    virtual void close() { systemWindow = nullptr; }
    bool isOpen() const { return systemWindow != nullptr; }

    /// Called from the host's timer, at a rate of the host's choosing.
    virtual void idle() {}

    virtual bool onKeyDown(const VstKeyCode& /*key*/) { return false; }
    virtual bool onKeyUp(const VstKeyCode& /*key*/) { return false; }
    virtual bool onWheel(float /*distance*/) { return false; }
    virtual bool setKnobMode(int /*mode*/) { return false; }

protected:
    AudioEffectX* effect;
    void* systemWindow = nullptr;
};

} // namespace kelvanor
