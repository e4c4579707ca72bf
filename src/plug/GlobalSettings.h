#pragma once

#include "docs/JSON.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kelvanor {

class AudioEffectX;

/// The user's preferences, which every instance shares. Each is a choice among the options that the resource
/// "DEFAULTS" lists for it. They are read from the registry once, and written at every change. Names match
/// without regard to case. [any thread but the audio thread]
class GlobalSettings {
public:
    static constexpr std::string_view registryKey = R"(SOFTWARE\Tarnwick\Kelvanor)";

    // What `getValue` answers in place of an option.
    static constexpr int kNothingSaved = -1;
    static constexpr int kUnknownSetting = -2;
    static constexpr int kNoDefault = -3;

    static GlobalSettings& instance();

    GlobalSettings();

    /// Replaces the saved values with the registry's. There are none if it holds no JSON object.
    void load();
    void save() const;
    /// The first text that parses stays. If there are no saved values, the defaults are saved.
    void initDefaults(std::string_view text);
    bool hasSavedValues() const;

    /// The saved number as it stands, else the default.
    int getValue(std::string_view name) const;
    /// The same, but always among the setting's options: any other number reads as its default.
    int getOption(std::string_view name) const;
    /// Does nothing while there are no saved values.
    void setValue(std::string_view name, int option);

    // The list of settings. Past its end a number is 0 and a text empty; texts last as long as the store.
    int settingCount() const;
    std::string_view settingName(int index) const;
    int settingPage(int index) const;
    int optionCount(int index) const;
    std::string_view optionText(int index, int option) const;

    /// Nothing for a value that is missing, empty or longer than `maxBytes`.
    static std::optional<std::string> readRegistry(std::string_view valueName, std::size_t maxBytes);
    static void writeRegistry(std::string_view text);

    /// Loads the first of the two files in the bank folder that can be read, and answers the path of the
    /// first, whether it exists or not.
    static std::filesystem::path loadDefaultBank(std::string_view defaultName, std::string_view factoryName,
                                                 AudioEffectX& plug);

private:
    const JSONNode* settingList() const;

    mutable std::recursive_mutex mutex; ///< Hosts make instances on several threads.
    JSONPtr savedValues;
    JSONPtr defaults;
};

std::optional<std::string> readRegistryValue(std::string_view key, std::string_view valueName,
                                             std::size_t maxBytes);
void writeGlobalsToRegistry(std::string_view key, std::string_view text);

} // namespace kelvanor
