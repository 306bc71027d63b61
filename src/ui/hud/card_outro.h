#pragma once

#include <functional>
#include <string>

/// The short exit of a choice card: the card that was picked plays out for OutroTime seconds of unscaled
/// time, then its action runs. One at a time; a second pick while one plays out is ignored.
class CardOutro {
public:
    static constexpr float OutroTime = 0.3f;

    /// Starts the exit of card `index` of the set `key`; false (and nothing changes) while another plays out.
    bool Begin(std::string key, int index, std::function<void()> action, float now);
    /// 0 unless the key's exit is playing; then how far it has gone, 0..1.
    float K(const std::string& key, float now) const;
    const std::string& Key() const { return key; }
    int Index() const { return index; }
    /// Runs the action once its time has come. The state is cleared first, so the action may start another.
    void Tick(float now);

private:
    bool running = false;
    std::string key;
    int index = -1;
    float start = 0;
    std::function<void()> action;
};
