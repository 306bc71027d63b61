#include "presentation/audio/music.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "presentation/audio/music_clip.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace {

std::map<MusicTrack, std::shared_ptr<MusicClip>>& Cache() {
    static std::map<MusicTrack, std::shared_ptr<MusicClip>> cache;
    return cache;
}

std::string LowerName(MusicTrack track) {
    std::string name(MusicTrackName(track));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::shared_ptr<const AudioClip> Recording(MusicTrack track) {
    return Resources::Load<AudioClip>(std::string(Music::ResourcePrefix) + LowerName(track));
}

}  // namespace

Music& Music::Instance() {
    if (instance == nullptr) {
        SceneObject& object = World::CreateObject("Music");
        World::KeepAcrossScenes(object);
        Music& player = object.AddComponent<Music>();
        // While a scene is being built its components are created only once it is done; the player is
        // wanted at once.
        instance = &player;
    }
    return *instance;
}

void Music::OnCreate() {
    instance = this;
    enabled = Preferences::GetInt(Pref, 1) == 1;
}

void Music::OnDestroy() {
    Stop(a);
    Stop(b);
    DropRetired(true);
    if (instance == this) instance = nullptr;
}

void Music::SetEnabled(bool on) {
    enabled = on;
    Preferences::SetInt(Pref, on ? 1 : 0);
    Preferences::Save();
}

void Music::ForgetClips() {
    Cache().clear();
    // Positions are kept by clip, and a clip made later could take a forgotten one's place in memory.
    if (instance != nullptr) instance->resumeAt.clear();
}

void Music::Play(MusicTrack track) {
    // A second None while the last track fades out would cut that fade off: silence asked for twice is
    // still the same silence.
    const bool alreadyThere = instance != nullptr && (instance->a.playing || track == MusicTrack::None);
    if (track == current && alreadyThere) return;
    current = track;
    Instance().Switch(track);
}

void Music::Switch(MusicTrack track) {
    Mixer& mixer = Audio::Out();
    if (a.clip && a.playing) resumeAt[a.clip.get()] = mixer.StreamPosition(a.stream);
    // The outgoing track keeps playing as it fades; a track that was still fading out is cut off, and its
    // voice takes the newcomer.
    std::swap(a, b);
    std::shared_ptr<MusicClip> clip = ClipFor(track);
    Cut(a, clip.get());
    Start(a, std::move(clip));
    fade = 0;
}

void Music::Cut(Voice& voice, const MusicClip* next) {
    // Stopped while it sounds, a stream would end in a click, so it glides out first; but a synthesiser
    // that is wanted again at once cannot sound on two voices, and goes at once.
    const bool sounding = voice.playing && voice.sentVolume > 0;
    const bool wantedAgain = voice.clip.get() == next && next != nullptr && next->SingleStream();
    if (!sounding || wantedAgain) {
        Stop(voice);
        return;
    }
    Audio::Out().SetStreamVolume(voice.stream, 0);
    retired.push_back(Retired{voice.stream, voice.clip.get(), Time::UnscaledNow()});
    voice.stream = {};
    voice.playing = false;
}

void Music::DropRetired(bool all, const MusicClip* clip) {
    const float now = Time::UnscaledNow();
    std::erase_if(retired, [&](const Retired& r) {
        const bool due = all || (clip != nullptr ? r.clip == clip : now - r.since >= RetireSeconds);
        if (due) Audio::Out().RemoveStream(r.stream);
        return due;
    });
}

void Music::Start(Voice& voice, std::shared_ptr<MusicClip> clip) {
    voice.clip = std::move(clip);
    if (!voice.clip) return;
    if (voice.clip->SingleStream()) DropRetired(false, voice.clip.get());
    Mixer& mixer = Audio::Out();
    voice.stream = mixer.AddStream(voice.clip->Open(), 0, MixerGroup);
    voice.sentVolume = 0;
    if (!voice.stream) return;
    const auto found = resumeAt.find(voice.clip.get());
    const std::int64_t p = found != resumeAt.end() ? found->second : 0;
    // A generated clip's stream stays where its last voice left it, so even a start from the top is a seek.
    mixer.SeekStream(voice.stream, p > 0 && p < voice.clip->Length() ? p : 0);
    mixer.SetStreamPlaying(voice.stream, true);
    voice.playing = true;
}

void Music::Stop(Voice& voice) {
    if (voice.stream) Audio::Out().RemoveStream(voice.stream);
    voice.stream = {};
    voice.playing = false;
}

void Music::SetVolume(Voice& voice, float value, float glideSeconds) {
    if (!voice.stream || value == voice.sentVolume) return;
    Audio::Out().SetStreamVolume(voice.stream, value, glideSeconds);
    voice.sentVolume = value;
}

void Music::OnUpdate() {
    // The outgoing voice goes a frame after its fade ended, once its last step down to 0 has been heard;
    // taken away in the same frame, it would stop just short of silence.
    if (fade >= 1 && b.playing) Stop(b);
    DropRetired(false);
    const float dt = Time::UnscaledDelta();
    fade = std::min(1.0f, fade + dt / std::max(fadeSeconds, ShortestFade));
    const float v = enabled ? volume : 0.0f;
    // Each frame's change glides over that frame, so the fade is a smooth line rather than steps.
    SetVolume(a, v * fade, dt);
    SetVolume(b, v * (1 - fade), dt);
}

std::shared_ptr<MusicClip> Music::ClipFor(MusicTrack track) {
    if (track == MusicTrack::None) return nullptr;
    auto& cache = Cache();
    if (auto found = cache.find(track); found != cache.end() && found->second) return found->second;
    std::shared_ptr<const AudioClip> recorded = Recording(track);
    if (!recorded && track == MusicTrack::Endless) recorded = Recording(MusicTrack::Night);
    std::shared_ptr<MusicClip> clip = recorded ? MusicClip::Recorded(std::move(recorded)) : MusicClip::Generated(track);
    cache[track] = clip;
    return clip;
}
