// The mixer's and the stored preferences' stages of start-up and quit.

#include "engine/audio/audio.h"
#include "engine/host/engine_stages.h"
#include "engine/storage/preferences.h"

void EngineStages::OpenAudio() {
    // Without a device the mixer runs detached and the game is silent; that is not a reason to stop.
    Audio::Open();
}

void EngineStages::CloseAudio() {
    Audio::Close();
}

void EngineStages::LoadPreferences() {
    // A damaged file means defaults; Load says so in the log and never fails the start.
    Preferences::Load();
}
