#pragma once

// What a window can put before the user with the system's own controls. All text is UTF-8.

#include "platform/os/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvanor::os {

struct MenuItem {
    std::string title;
    bool checked = false;
    bool separator = false;
    bool enabled = true;

    bool operator==(const MenuItem&) const = default;
};

struct Menu {
    /// Its top left corner, in the window's coordinates.
    Point position;
    std::vector<MenuItem> items;
};

enum class TextAlignment { Left, Centre, Right };

/// One line of editable text, which starts out wholly selected.
struct TextField {
    Rect area;
    std::string text;
    /// In characters.
    int maxLength = 255;
    /// In pixels. A field too small for its text grows around its middle.
    int fontHeight = 11;
    TextAlignment alignment = TextAlignment::Centre;
    /// Both 0x00RRGGBB.
    std::uint32_t textColour = 0x000000;
    std::uint32_t backgroundColour = 0xffffff;
};

enum class TextFieldEnd { Return, Escape, FocusLost };

struct FileDialog {
    enum class Purpose { Open, Save };

    Purpose purpose = Purpose::Open;
    std::string title;
    /// A folder to start in, or a folder and a name to suggest. A leading "~" is the user's home folder.
    std::string initialPath;
    /// What the files are called in the list of types. May be empty.
    std::string typeName;
    /// Without its point; it is added to a typed name that has none. Empty shows every file.
    std::string extension;
};

struct Alert {
    std::string title;
    std::string message;
};

} // namespace kelvanor::os
