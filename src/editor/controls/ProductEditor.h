#pragma once

#include <memory>

namespace kelvanor {

class AEffEditor;
class Plug;

/// The `EditorFactory` of the product: it makes a `PlugEd`.
std::unique_ptr<AEffEditor> makeProductEditor(Plug& plug);

} // namespace kelvanor
