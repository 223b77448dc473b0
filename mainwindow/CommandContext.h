#pragma once
// When a command of the main window can run: the commands of a context are on or off together,
// as the kind of the active child window and the state below say.

namespace qm {

enum class CommandContext {
    Always,
    CodeWindow,  // while a code window is the active child
    // The Edit menu: while a code window is the active child and is being edited, not held off
    // (see CommandState); away from the menu, its items follow the code window.
    Editing,
    Runnable,    // while a program that can run is the active child: a code window, the design surface
    DesignOpen,  // while the design surface is open, active or not
};

enum class ActiveChild { None, CodeWindow, DesignSurface };

// What the enabled commands are worked out from.
struct CommandState {
    ActiveChild active = ActiveChild::None;
    // The Edit menu is held off: the window area has deactivated the active code window without
    // activating another child, or a code window is asking its close questions.
    bool editingHeld = false;
    bool designOpen = false;
};

// Whether the commands of `context` are on in `state`.
constexpr bool CommandsOn(CommandContext context, const CommandState& state)
{
    switch (context) {
    case CommandContext::Always: return true;
    case CommandContext::CodeWindow: return state.active == ActiveChild::CodeWindow;
    case CommandContext::Editing: return state.active == ActiveChild::CodeWindow && !state.editingHeld;
    case CommandContext::Runnable: return state.active != ActiveChild::None;
    case CommandContext::DesignOpen: return state.designOpen;
    }
    return false;
}

} // namespace qm
