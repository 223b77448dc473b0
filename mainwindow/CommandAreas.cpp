/*
 * Makes every command area once, each from the frame, in the order CommandAreaTypes lists, and
 * keeps a pointer to each in one tuple.
 */
#include "mainwindow/CommandAreas.h"

#include "mainwindow/ColorToolCommands.h"
#include "mainwindow/DesignerCommands.h"
#include "mainwindow/EditCommands.h"
#include "mainwindow/EditorToolCommands.h"
#include "mainwindow/ExplorerCommands.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/HelpCommands.h"
#include "mainwindow/MakerCommands.h"
#include "mainwindow/OptionsCommands.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/RunCommands.h"
#include "mainwindow/StylebitsKeyCommands.h"
#include "mainwindow/ToolCommands.h"
#include "mainwindow/WindowCommands.h"

namespace qm {

namespace {
// The null tuple pointer only carries the area types so they can be deduced; it is never read.
template <class... Areas>
std::tuple<Areas*...> MakeAreas(IFrame& frame, std::tuple<Areas*...>*)
{
    return {new Areas(frame)...};  // a braced list makes them from left to right
}
} // namespace

CommandAreas::CommandAreas(IFrame& frame) : areas(MakeAreas(frame, static_cast<CommandAreaTypes::Pointers*>(nullptr)))
{
}

} // namespace qm
