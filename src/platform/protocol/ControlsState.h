#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kelvanor {

using TypedValue = std::variant<float, bool>;

struct ControlValue {
    std::string id;
    TypedValue value;

    bool operator==(const ControlValue&) const = default;
};

/// What the controls chunk holds, in the order in which it is to be restored.
using ControlsState = std::vector<ControlValue>;

/// For each control: its identifier and a zero, 'f' or 'b' for its type, and its value in a word. Then a word
/// with the FNV-1a hash of all that. Words have four bytes, the lowest first.
std::vector<std::uint8_t> encodeControls(const ControlsState& controls);

/// Nothing unless all of `bytes` is sound.
std::optional<ControlsState> decodeControls(std::span<const std::uint8_t> bytes);

} // namespace kelvanor
