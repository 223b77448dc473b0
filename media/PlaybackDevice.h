#pragma once
// The real playing device: wave, MPEG audio and films through the desktop's media back end (a
// film in a playback window of its own), MIDI through the MIDI sequencer. It lives in a plug-in
// library (qm_playback) with the media back end's libraries; a sound or media window loads it when
// it first needs the device.
#include "media/MediaDevice.h"

#include <functional>

namespace qm {

class MidiSequencer;

// Makes the MIDI sequencer when the device opens its first MIDI file: a new one, owned by the
// caller, or the reason there is none.
using LoadMidiSequencer = FileResult<MidiSequencer*>();

// Run once from inside each wait of an open for the player to examine its file, and the wait lasts
// until it has returned: tests issue their commands there. Empty in the program.
using WhileOpening = std::function<void()>;

// The plug-in library's entry: a new device, owned by the caller, that gets its MIDI sequencer
// from `loadMidi`.
using MakePlaybackDevice = MediaDevice*(LoadMidiSequencer* loadMidi, const WhileOpening& whileOpening);

// The device of the plug-in library `module`; when the library or its entry is missing, a device
// that refuses every file with the reason, so the window that plays says why.
std::unique_ptr<MediaDevice> LoadPlaybackDevice(const QString& module, const WhileOpening& whileOpening = {});

// Installs the device of qm_playback unless one (a test's recorder, say) is installed already.
void InstallPlaybackDevice();

} // namespace qm
