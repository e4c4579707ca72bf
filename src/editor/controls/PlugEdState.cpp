// The member "settings" of a saved state.
#include "editor/controls/PlugEd.h"

#include "docs/JSON.h"
#include "editor/controls/CPresetMenu.h"
#include "plug/Plug.h"

namespace kelvanor {
namespace {

constexpr std::string_view kLastSnapshotKey = "lastAB";
constexpr std::string_view kPageKey = "currentPage";
constexpr std::string_view kAnalyserKey = "analyserState";
constexpr std::string_view kPrePostKey = "prePost";

} // namespace

void PlugEd::saveEditorState(JSONNode& root, bool isPreset)
{
    // The object is attached to the root while still empty, and is filled through the pointer that
    // comes back.
    JSONNode& settings = *addJSONItemToObject(root, kSettingsKey, createJSONObject());
    // A preset carries neither the selection nor the last snapshot. Loading one skips the snapshot
    // row too, even if the key is there.
    if (!isPreset) {
        plug.writeSelection(settings);
        addJSONItemToObject(settings, kLastSnapshotKey, createJSONNumber(lastSnapshot));
    }
    addJSONItemToObject(settings, kPageKey, createJSONNumber(requestedPage));
    addJSONItemToObject(settings, kAnalyserKey, createJSONBool(analyserState));
    addJSONItemToObject(settings, kPrePostKey, createJSONBool(prePost));
}

void PlugEd::loadEditorState(const JSONNode& root, bool isPreset)
{
    fillProgramMenu(plug, bound.programMenu);

    const JSONNode* const settings = getJSONObjectItem(&root, kSettingsKey);
    if (!isPreset) {
        const JSONNode* const row = getJSONObjectItem(settings, kLastSnapshotKey);
        // A row outside 0 to kNumSnapshots - 1 is passed over, and the present lastSnapshot stays.
        if (row && row->valueInt >= 0 && row->valueInt < kNumSnapshots)
            lastSnapshot = row->valueInt;
    }

    // A key that is absent leaves its part of the editor as it is, so a state with only some of
    // the three can be loaded.
    if (const JSONNode* page = getJSONObjectItem(settings, kPageKey))
        requestPage(page->valueInt);
    // Anything but a JSON false switches the analyser on, even the number 0.
    if (const JSONNode* analyser = getJSONObjectItem(settings, kAnalyserKey))
        setAnalyserState(analyser->type != kJSONFalse);
    if (const JSONNode* pre = getJSONObjectItem(settings, kPrePostKey))
        setPrePost(pre->type != kJSONFalse);
}

} // namespace kelvanor
