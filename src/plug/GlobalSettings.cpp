/*
 * Keeps the user's preferences as two JSON trees under one lock: the saved values, which mirror a
 * registry value, and the defaults, which also describe the settings and their options. A lookup
 * tries the saved values first and then the defaults. Until there are saved values, either loaded
 * or made by `initDefaults`, changes are ignored. The same registry key may hold the folder from
 * which the default bank is loaded.
 */
#include "plug/GlobalSettings.h"

#include "platform/effect/AudioEffectX.h"
#include "platform/os/Files.h"
#include "platform/os/Registry.h"
#include "plug/StateChunk.h"

namespace kelvanor {
namespace {

constexpr std::string_view kGlobalsValue = "globals";
constexpr std::size_t kMaxGlobalsSize = 8192;
constexpr std::string_view kBankFolderValue = "Path";
constexpr std::size_t kMaxBankFolderSize = 2048;

int intMember(const JSONNode* object, std::string_view name, int missing = 0)
{
    const JSONNode* member = getJSONObjectItem(object, name);
    return member ? member->valueInt : missing;
}

const JSONNode* optionsOf(const JSONNode* setting)
{
    return getJSONObjectItem(setting, "values");
}

// A folder named in the registry wins over the one built from the vendor's and product's names.
std::filesystem::path bankFolder(const AudioEffectX& plug)
{
    if (const auto chosen = GlobalSettings::readRegistry(kBankFolderValue, kMaxBankFolderSize))
        return os::pathFromUtf8(*chosen);
    return os::programsFolder() / plug.getVendorString() / plug.getProductString();
}

} // namespace

GlobalSettings& GlobalSettings::instance()
{
    // Made at the first call, and the language ensures that threads arriving together get one
    // finished store.
    static GlobalSettings store;
    return store;
}

GlobalSettings::GlobalSettings()
{
    load();
}

void GlobalSettings::load()
{
    const std::lock_guard lock(mutex);
    savedValues = parseJSON(readRegistry(kGlobalsValue, kMaxGlobalsSize).value_or(""));
    // Valid JSON of another kind, such as an array, is dropped, so `savedValues` is either null or
    // an object.
    if (savedValues && savedValues->type != kJSONObject)
        savedValues.reset();
}

void GlobalSettings::save() const
{
    // `initDefaults` and `setValue` call this with the lock already held, which is why the mutex
    // is recursive.
    const std::lock_guard lock(mutex);
    if (savedValues)
        writeRegistry(printJSONUnformatted(*savedValues));
}

void GlobalSettings::initDefaults(std::string_view text)
{
    const std::lock_guard lock(mutex);
    // Never replaced once set, because pointers and texts from this tree are handed out and used
    // without the lock.
    if (!defaults)
        defaults = parseJSON(text);
    if (savedValues)
        return;

    savedValues = createJSONObject();
    for (int index = 0; index < settingCount(); ++index) {
        const JSONNode& setting = *defaults->children[index];
        // A setting without a default value is saved as 0.
        addJSONItemToObject(*savedValues, setting.name, createJSONNumber(intMember(&setting, "value")));
    }
    save();
}

bool GlobalSettings::hasSavedValues() const
{
    const std::lock_guard lock(mutex);
    return savedValues != nullptr;
}

int GlobalSettings::getValue(std::string_view name) const
{
    const std::lock_guard lock(mutex);
    if (!savedValues)
        return kNothingSaved;
    if (const JSONNode* saved = getJSONObjectItem(savedValues.get(), name))
        return saved->valueInt;
    // Before the defaults have arrived, a name that was not saved reads as 0.
    if (!defaults)
        return 0;
    const JSONNode* setting = getJSONObjectItem(defaults.get(), name);
    return setting ? intMember(setting, "value", kNoDefault) : kUnknownSetting;
}

int GlobalSettings::getOption(std::string_view name) const
{
    const JSONNode* setting = getJSONObjectItem(settingList(), name);
    const int option = getValue(name);
    // With three options, a saved 2 stands and a saved 3 gives the default. The negative answers
    // of `getValue` fail the first test and give it too.
    return option >= 0 && option < getJSONArraySize(optionsOf(setting)) ? option
                                                                        : intMember(setting, "value");
}

void GlobalSettings::setValue(std::string_view name, int option)
{
    const std::lock_guard lock(mutex);
    if (!savedValues)
        return;

    JSONNode* saved = getJSONObjectItem(savedValues.get(), name);
    if (!saved)
        saved = addJSONItemToObject(*savedValues, name, newJSONNode());
    // An existing node may hold another type, so the type is set along with both forms of the
    // number.
    saved->type = kJSONNumber;
    saved->valueInt = option;
    saved->valueDouble = option;
    save();
}

/// Once there, the defaults never change, so they can be read without the lock.
const JSONNode* GlobalSettings::settingList() const
{
    // The lock covers only the fetching of the pointer, which `initDefaults` may be setting on
    // another thread.
    const std::lock_guard lock(mutex);
    return defaults.get();
}

int GlobalSettings::settingCount() const
{
    return getJSONArraySize(settingList());
}

std::string_view GlobalSettings::settingName(int index) const
{
    const JSONNode* setting = getJSONArrayItem(settingList(), index);
    return setting ? setting->name : std::string_view();
}

int GlobalSettings::settingPage(int index) const
{
    return intMember(getJSONArrayItem(settingList(), index), "page");
}

int GlobalSettings::optionCount(int index) const
{
    return getJSONArraySize(optionsOf(getJSONArrayItem(settingList(), index)));
}

std::string_view GlobalSettings::optionText(int index, int option) const
{
    const JSONNode* label = getJSONArrayItem(optionsOf(getJSONArrayItem(settingList(), index)), option);
    // The text is a view into the defaults and is not copied.
    return label ? label->valueString : std::string_view();
}

std::optional<std::string> GlobalSettings::readRegistry(std::string_view valueName, std::size_t maxBytes)
{
    return readRegistryValue(registryKey, valueName, maxBytes);
}

void GlobalSettings::writeRegistry(std::string_view text)
{
    writeGlobalsToRegistry(registryKey, text);
}

std::filesystem::path GlobalSettings::loadDefaultBank(std::string_view defaultName,
                                                      std::string_view factoryName, AudioEffectX& plug)
{
    const std::filesystem::path folder = bankFolder(plug);
    for (const std::string_view name : {defaultName, factoryName}) {
        // The factory file is tried only if the default one cannot be read; if neither can, the
        // plug keeps its state.
        if (const auto bytes = os::readFile(folder / name, kMaxStateSize)) {
            plug.setChunk(*bytes, false);
            break;
        }
    }
    return folder / defaultName;
}

std::optional<std::string> readRegistryValue(std::string_view key, std::string_view valueName,
                                             std::size_t maxBytes)
{
    auto text = os::readRegistryText(key, valueName, maxBytes);
    // An empty value counts as missing, so that `bankFolder` falls back to its standard folder
    // instead of using an empty path.
    return text && !text->empty() ? text : std::nullopt;
}

void writeGlobalsToRegistry(std::string_view key, std::string_view text)
{
    // A failure goes unreported: the choice still holds for as long as this process runs.
    os::writeRegistryText(key, kGlobalsValue, text);
}

} // namespace kelvanor
