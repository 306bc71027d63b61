#pragma once

#include "engine/core/math.h"
#include "island/hex/hex_coord.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

/// The colour a harbor message is shown in: refusals and problems, success and news, or a neutral note.
enum class HarborTone { Coral, Accent, TextSoft };

/// The sounds the harbor's rules ask for.
enum class HarborSound { Collect, Hit, Build };

struct HarborToast {
    std::string text;
    HarborTone tone = HarborTone::TextSoft;
};

struct HarborSoundCue {
    HarborSound sound = HarborSound::Collect;
    float volume = 1;
    float pitchVariance = 0;
};

/// An analytics event with its own properties; the facade adds the common ones.
struct HarborAnalytics {
    using Value = std::variant<int, bool, std::string>;
    std::string name;
    std::vector<std::pair<std::string, Value>> properties;
};

/// A number that rises above a building or the ship.
struct HarborFloatingText {
    enum class Anchor { Building, Ship };
    std::string text;
    Anchor anchor = Anchor::Building;
    /// The building's tile, for the building anchor.
    HexCoord at;
    Color color{1, 0.85f, 0.4f, 1};
    float scale = 1;
};

/// What the rules want the screen, the speakers, analytics and the save file to do. The rules only add
/// to it; the harbor root hands each entry on once a frame and clears it. A later toast replaces an
/// earlier one on screen, so the last toast is the one shown.
class HarborOutbox {
public:
    void Toast(std::string text, HarborTone tone) { toasts.push_back({std::move(text), tone}); }
    void Sound(HarborSound sound, float volume, float pitchVariance) {
        sounds.push_back({sound, volume, pitchVariance});
    }
    void Event(HarborAnalytics event) { events.push_back(std::move(event)); }
    void Float(HarborFloatingText text) { floats.push_back(std::move(text)); }
    /// The save file should be written now.
    void RequestWrite() { writeRequested = true; }
    /// The analytics user properties (chapter, gold, residents ...) should be sent again.
    void RequestUserUpdate() { userUpdateRequested = true; }
    /// A tech was researched: the scholar's house lights up.
    void ResearchDone() { researchDone = true; }

    /// The toast on screen after this frame, or an empty text.
    std::string LastToast() const { return toasts.empty() ? std::string() : toasts.back().text; }
    void Clear() { *this = HarborOutbox(); }

    std::vector<HarborToast> toasts;
    std::vector<HarborSoundCue> sounds;
    std::vector<HarborAnalytics> events;
    std::vector<HarborFloatingText> floats;
    bool writeRequested = false;
    bool userUpdateRequested = false;
    bool researchDone = false;
};
