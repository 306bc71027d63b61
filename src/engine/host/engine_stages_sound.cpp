// The mixer's and the stored preferences' stages of start-up and quit.

#include "engine/host/engine_stages.h"

// The mixer and the preferences store are built beside the host; until their sources are part of the
// build the game runs silent on default settings.
#if __has_include("engine/audio/audio.h")
#include "engine/audio/audio.h"

void EngineStages::OpenAudio() {
    // Without a device the mixer runs detached and the game is silent; that is not a reason to stop.
    Audio::Open();
}

void EngineStages::CloseAudio() {
    Audio::Close();
}
#else
void EngineStages::OpenAudio() {}

void EngineStages::CloseAudio() {}
#endif

#if __has_include("engine/storage/preferences.h")
#include "engine/storage/preferences.h"

void EngineStages::LoadPreferences() {
    Preferences::Load();
}
#else
void EngineStages::LoadPreferences() {}
#endif
