#pragma once

// What a library said about itself when it was registered.

#include "platform/protocol/Descriptors.h"

#include <map>
#include <string>
#include <vector>

namespace kelvanor::host {

using Properties = std::map<AAX_Property, std::uint32_t>;

struct Field {
    enum class Kind {
        kAudioIn,
        kAudioOut,
        kBufferLength,
        kSampleRate,
        kClock,
        kSideChain,
        kPrivateData,
        kMIDIInput,
        kTransport,
        kMeters
    };

    Kind kind;
    std::uint32_t size = 0; ///< In bytes, for the fields that are a block of memory.

    bool operator==(const Field&) const = default;
};

struct Component {
    std::map<AAX_Field, Field> fields;
    Properties properties;
    AAX_ProcessProc render = nullptr;

    AAX_Stem stem() const;
};

struct Meter {
    AAX_Code id = 0;
    std::string name;
    Properties properties;
};

struct Effect {
    std::string id;
    std::string name;
    AAX_Category category{};
    Properties properties;
    std::vector<Component> components;
    std::map<AAX_Procedure, AAX_Factory> factories;
    std::map<AAX_Resource, std::string> resources;
    std::vector<Meter> meters;
};

struct Description {
    std::string manufacturer;
    std::string package;
    std::uint32_t version = 0;
    std::vector<Effect> effects;
};

using RegisterPlugin = AAX_Result (*)(AAX_ICollection*) noexcept;

/// Hands the library's registration empty forms, and reads them afterwards.
Description describe(RegisterPlugin registerPlugin);

} // namespace kelvanor::host
