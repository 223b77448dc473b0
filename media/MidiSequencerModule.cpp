// The MIDI sequencer's plug-in library: FluidSynth with a General MIDI sound font.
#include "media/MidiSequencer.h"

#include <QFile>
#include <QFileInfo>

#include <fluidsynth.h>

namespace qm {

namespace {

// Where Debian's General MIDI sound fonts are installed.
QString GeneralMidiSoundFont()
{
    // The paths are tried in this order, and the first one that exists as a file is used.
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/soundfonts/default.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (QFileInfo(QString::fromLatin1(path)).isFile())
            return QString::fromLatin1(path);
    return {};
}

class FluidSequencer final : public MidiSequencer {
public:
    ~FluidSequencer() override
    {
        // Close runs first, so the player and output that use the synthesizer are gone before it
        // is deleted.
        Close();
        if (synth)
            delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }

    FileResult<> Open(const QString& path) override
    {
        // The previous file's player and output are closed even when this open then fails.
        Close();
        const QByteArray file = QFile::encodeName(path);
        // The file is checked before the sound font is loaded, so a non-MIDI file never triggers a
        // sound font load.
        if (!fluid_is_midifile(file.constData()))
            return FileFailure{QStringLiteral("The file is not a MIDI file.")};
        // The synthesizer and its font are made once and kept for every later file.
        if (!synth) {
            if (FileResult<> loaded = LoadSoundFont(); !loaded)
                return loaded;
        }
        player = new_fluid_player(synth);
        if (!player || fluid_player_add(player, file.constData()) != FLUID_OK) {
            // Close deletes a player that failed to read the file and sets it to null, so IsOpen
            // turns false.
            Close();
            return FileFailure{QStringLiteral("The MIDI file could not be read.")};
        }
        return {};
    }

    bool IsOpen() const override { return player; }

    FileResult<> Play() override
    {
        // The output starts with the first Play and stays until Close.
        if (!StartOutput())
            return FileFailure{QStringLiteral("No sound output is available.")};
        if (fluid_player_play(player) != FLUID_OK)
            return FileFailure{QStringLiteral("The MIDI file could not be played.")};
        return {};
    }

    std::optional<qint64> Length() const override
    {
        const int ticks = fluid_player_get_total_ticks(player);
        // A total of 0 or less is reported as unknown.
        return ticks > 0 ? std::optional<qint64>(ticks) : std::nullopt;
    }

    qint64 Position() const override { return fluid_player_get_current_tick(player); }

    bool Playing() const override { return fluid_player_get_status(player) == FLUID_PLAYER_PLAYING; }

    void Close() override
    {
        // The player is stopped first, and the driver is deleted before the player, so no output
        // is running while the player goes.
        if (player)
            fluid_player_stop(player);
        if (driver)
            delete_fluid_audio_driver(driver);
        if (player)
            delete_fluid_player(player);
        driver = nullptr;
        player = nullptr;
        // The reset silences notes still sounding but keeps the loaded sound font.
        if (synth)
            fluid_synth_system_reset(synth);
    }

private:
    FileResult<> LoadSoundFont()
    {
        const QString soundFont = GeneralMidiSoundFont();
        if (soundFont.isEmpty())
            return FileFailure{QStringLiteral("No General MIDI sound font is installed.")};
        // only the samples of the instruments a file uses are read, not the whole font
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        synth = new_fluid_synth(settings);
        // On failure the synthesizer is deleted and left null, so the next Open tries the load
        // again.
        if (!synth || fluid_synth_sfload(synth, QFile::encodeName(soundFont).constData(), 1) == FLUID_FAILED) {
            if (synth)
                delete_fluid_synth(synth);
            synth = nullptr;
            return FileFailure{QStringLiteral("The sound font could not be loaded: ") + soundFont};
        }
        return {};
    }

    // The desktop's sound output, or a null one on a machine without sound.
    bool StartOutput()
    {
        if (driver)
            return true;
        driver = new_fluid_audio_driver(settings, synth);
        if (!driver) {
            // Falls back to the file driver writing into /dev/null; these settings then stay for
            // every later output.
            fluid_settings_setstr(settings, "audio.driver", "file");
            fluid_settings_setstr(settings, "audio.file.name", "/dev/null");
            driver = new_fluid_audio_driver(settings, synth);
        }
        return driver;
    }

    // Created with the sequencer and deleted in its destructor.
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    fluid_audio_driver_t* driver = nullptr;
};

} // namespace

} // namespace qm

// Exported with C linkage under the name the playback device's loader looks up; the caller owns
// the sequencer.
extern "C" Q_DECL_EXPORT qm::MidiSequencer* qm_MakeMidiSequencer()
{
    return new qm::FluidSequencer;
}
