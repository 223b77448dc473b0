#pragma once
// The main window's command areas, one object per area of work, each made once with the frame.
// A menu item's handler is a member function of one of them, named in the menu table.
#include <tuple>
#include <variant>

namespace qm {

class ColorToolCommands;
class DesignerCommands;
class EditCommands;
class EditorToolCommands;
class ExplorerCommands;
class FileCommands;
class HelpCommands;
class IFrame;
class MakerCommands;
class OptionsCommands;
class PrintCommands;
class RunCommands;
class StylebitsKeyCommands;
class ToolCommands;
class WindowCommands;

template <class... Areas>
struct AreaTypes {
    using Pointers = std::tuple<Areas*...>;
    // A handler `<item>_Click()` of one of the areas.
    using Handler = std::variant<void (Areas::*)()...>;
};

// The areas, in the order they are made.
using CommandAreaTypes =
    AreaTypes<DesignerCommands, FileCommands, WindowCommands, ToolCommands, EditCommands, OptionsCommands,
              EditorToolCommands, RunCommands, HelpCommands, PrintCommands, ExplorerCommands, ColorToolCommands,
              MakerCommands, StylebitsKeyCommands>;

class CommandAreas {
public:
    // Makes each area, a child of the frame's window.
    explicit CommandAreas(IFrame& frame);

    template <class Area>
    Area& Get() const
    {
        return *std::get<Area*>(areas);
    }

private:
    CommandAreaTypes::Pointers areas;
};

} // namespace qm
