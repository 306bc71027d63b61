/*
 * Plays story scenes one line at a time and raises the chapter as the harbor grows. Update counts
 * down to CheckStory, which reads the save's counters and goes through PlayStory and EnterChapter;
 * AdvanceStory ends a scene, records it in the save and takes the next from the queue. The chapter
 * number is stored when the chapter is entered, not when its scene ends.
 */
#include "harbor/story/harbor_story.h"

#include "harbor/catalog/harbor_catalog.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_outbox.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr float LineSoundVolume = 0.12f;
constexpr float LineSoundPitch = 0.3f;
constexpr float ChapterSoundVolume = 0.8f;

}  // namespace

bool HarborStory::Seen(std::string_view id) const {
    return std::ranges::find(save.seenStory, id) != save.seenStory.end();
}

void HarborStory::PlayStory(std::string_view id) {
    if (Seen(id)) return;
    const StoryScene* scene = catalog.Story(id);
    // Scenes are told apart by address, in the active slot and in the queue alike.
    if (!scene || scene == active || std::ranges::find(queue, scene) != queue.end()) return;
    if (active)
        queue.push_back(scene);
    else
        Start(scene);
}

void HarborStory::Start(const StoryScene* scene) {
    active = scene;
    line = 0;
}

void HarborStory::AdvanceStory() {
    if (!active) return;
    ++line;
    outbox.Sound(HarborSound::Hit, LineSoundVolume, LineSoundPitch);
    if (line < static_cast<int>(active->lines.size())) return;
    if (!Seen(active->id)) save.seenStory.push_back(active->id);
    if (!active->goal.empty()) save.goal = active->goal;
    active = nullptr;
    line = 0;
    if (!queue.empty()) {
        Start(queue.front());
        queue.pop_front();
    }
    outbox.RequestWrite();
}

void HarborStory::Update(float dt, int residents) {
    checkTimer -= dt;
    if (checkTimer > 0) return;
    // Set afresh rather than added to, so one long frame brings one check, not several.
    checkTimer = CheckInterval;
    CheckStory(residents);
}

void HarborStory::CheckStory(int residents) {
    if (active) return;
    if (Seen("intro") && !Seen("ready") && save.expeditions == 0 && save.tutorialStep > ReadyAfterStep)
        PlayStory("ready");
    if (save.chapter == 2 && save.expeditions > ThirdChapterExpeditions && residents > ThirdChapterResidents)
        EnterChapter(3, "chapter3");
    // Chapter 3 may have been entered just above: with 5 expeditions, 16 residents and a smelter
    // once built, one call goes from chapter 2 to 4.
    if (save.chapter == 3 && save.expeditions > FourthChapterExpeditions && save.everBuiltSmelter)
        EnterChapter(4, "chapter4");
    if (residents >= ProsperResidents && !Seen("prosper")) PlayStory("prosper");
}

void HarborStory::EnterChapter(int chapter, std::string_view story) {
    if (save.chapter >= chapter) return;
    save.chapter = chapter;
    outbox.Event({"chapter_enter", {{"chapter", chapter}}});
    outbox.RequestUserUpdate();
    PlayStory(story);
    outbox.Toast(fmt::format("第{}章：新的建筑和科技出现了！", chapter), HarborTone::Accent);
    outbox.Sound(HarborSound::Collect, ChapterSoundVolume, 0);
    outbox.RequestWrite();
}

std::string HarborStory::ChapterHint(int residents) const {
    switch (save.chapter) {
    case 1: return "第一章「归港」：出海一次，开启第二章";
    case 2:
        return fmt::format("第二章「田园」：出海 {}/3 次、居民 {}/16，开启第三章", std::min(save.expeditions, 3),
                           std::min(residents, ThirdChapterResidents + 1));
    case 3:
        return fmt::format("第三章「矿脉」：出海 {}/5 次、建成冶炼厂{}，开启第四章", std::min(save.expeditions, 5),
                           save.everBuiltSmelter ? " ✓" : "");
    default: return "第四章「繁荣」：造出最值钱的货，点亮通往雾心岛的航道";
    }
}
