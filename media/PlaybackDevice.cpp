#include "media/PlaybackDevice.h"

#include "media/MidiSequencer.h"
#include "platform/Module.h"

namespace qm {

namespace {

// The sequencer's library is loaded here rather than in the device's library, so the program
// keeps one account of its plug-in libraries.
FileResult<MidiSequencer*> LoadSequencer()
{
    const auto make = ModuleFunction<MakeMidiSequencer>(QStringLiteral("qm_synth"), "qm_MakeMidiSequencer");
    if (!make)
        return FileFailure{make.error()};
    return (*make)();
}

} // namespace

std::unique_ptr<MediaDevice> LoadPlaybackDevice(const QString& module, const WhileOpening& whileOpening)
{
    const auto make = ModuleFunction<MakePlaybackDevice>(module, "qm_MakePlaybackDevice");
    if (!make)
        return RefusingMediaDevice(make.error());
    return std::unique_ptr<MediaDevice>((*make)(&LoadSequencer, whileOpening));
}

void InstallPlaybackDevice()
{
    if (!MediaDeviceInstalled())
        SetMediaDevice(LoadPlaybackDevice(QStringLiteral("qm_playback")));
}

} // namespace qm
