#include "island/checkpoint/run_save.h"

#include "engine/storage/json_record.h"

namespace {

/// The generator's words under the names the record gives them.
struct RandomWords {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    std::uint32_t s3 = 0;

    template <typename Fields>
    void Describe(Fields& f) {
        f("s0", s0);
        f("s1", s1);
        f("s2", s2);
        f("s3", s3);
    }
};

}  // namespace

bool RunSave::IsValid() const {
    // The lists always exist in the record: a file without one reads as empty, which is allowed.
    return version == CurrentVersion && seed > 0 && day > 0 && !id.empty();
}

std::string RunSave::ToText() const {
    return JsonRecord::ToText(*this);
}

std::optional<RunSave> RunSave::FromText(std::string_view text) {
    RunSave save;
    try {
        JsonRecord::FromText(text, save);
    } catch (const JsonRecordError&) {
        return std::nullopt;
    }
    if (!save.IsValid()) return std::nullopt;
    return save;
}

std::string RunSave::RandomStateText(const Random::State& state) {
    return JsonRecord::ToText(RandomWords{state[0], state[1], state[2], state[3]});
}

std::optional<Random::State> RunSave::ParseRandomState(std::string_view text) {
    // Every word must be there: a state with a word missing would roll another game.
    const nlohmann::ordered_json probe = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!probe.is_object()) return std::nullopt;
    for (const char* key : {"s0", "s1", "s2", "s3"})
        if (!probe.contains(key)) return std::nullopt;
    RandomWords words;
    try {
        JsonRecord::FromJson(probe, words);
    } catch (const JsonRecordError&) {
        return std::nullopt;
    }
    return Random::State{words.s0, words.s1, words.s2, words.s3};
}
