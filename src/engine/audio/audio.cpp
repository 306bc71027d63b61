#include "engine/audio/audio.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

#include <SDL.h>

#include <cstdlib>

namespace {

constexpr int OutputChannels = 2;

SDL_AudioDeviceID device = 0;

void Callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    const int frames = bytes / static_cast<int>(sizeof(float) * OutputChannels);
    // SDL hands out a buffer of the float format asked for, aligned for it.
    mixer->Render(reinterpret_cast<float*>(stream), frames);
}

/// The mixer starts detached: until a device takes its commands, it carries them out itself.
struct OutputMixer {
    OutputMixer() : mixer(Audio::SampleRate) { mixer.SetDetached(true); }
    Mixer mixer;
};

}  // namespace

Mixer& Audio::Out() {
    static OutputMixer output;
    return output.mixer;
}

bool Audio::Open() {
    if (device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No sound: the audio system did not start ({})", SDL_GetError());
        return false;
    }
    Mixer& mixer = Out();
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = OutputChannels;
    wanted.samples = BufferFrames;
    wanted.callback = Callback;
    wanted.userdata = &mixer;
    // No changes allowed: SDL converts to whatever the device wants, so the mixer's format is fixed.
    SDL_AudioSpec got{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        Log::Warning("No sound: no audio device could be opened ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer is a static that goes at exit; a device left open would call into it after that. A
    // handler registered after the mixer was made runs before it goes.
    static const bool closesAtExit = std::atexit([] { Audio::Close(); }) == 0;
    if (!closesAtExit) Log::Warning("The audio device may outlive the mixer at exit");
    // Attach before unpausing: from the first callback on, the audio thread takes the commands.
    mixer.SetDetached(false);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Audio::Close() {
    if (device == 0) return;
    // Closing waits for a running callback to finish, so after it the main thread may take over.
    SDL_CloseAudioDevice(device);
    device = 0;
    Out().SetDetached(true);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::IsOpen() {
    return device != 0;
}
