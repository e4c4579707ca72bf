/*
 * Passes a file request to the dialog of the editor's frame and writes the chosen path back into
 * the request.
 */
#include "platform/gui/CFileSelector.h"

#include "platform/gui/AEffGUIEditor.h"
#include "platform/gui/CFrame.h"

namespace kelvanor {

int CFileSelector::run(VstFileSelect& request)
{
    CFrame* const frame = editor ? editor->getFrame() : nullptr;
    if (!frame)
        return 0;

    using Purpose = os::FileDialog::Purpose;
    const auto path =
        frame->runFileDialog({.purpose = request.command == kVstFileSave ? Purpose::Save : Purpose::Open,
                              .title = request.title,
                              .initialPath = request.initialPath,
                              .typeName = request.fileType.name,
                              .extension = request.fileType.extension});
    // Also the way out when the frame was closed during the dialog, so neither `editor` nor
    // `frame` is used from here on. `returnPath` keeps its earlier value.
    if (!path)
        return 0;
    request.returnPath = *path;
    return 1;
}

} // namespace kelvanor
