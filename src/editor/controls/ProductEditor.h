#pragma once

#include "platform/effect/AEffEditor.h"

#include <memory>

namespace kelvanor {

class Plug;

/// The `EditorFactory` of the product: it makes a `PlugEd`.
std::unique_ptr<AEffEditor> makeProductEditor(Plug& plug);

} // namespace kelvanor
