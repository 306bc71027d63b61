#pragma once

#include <deque>
#include <string>
#include <string_view>

struct HarborCatalog;
struct HarborSave;
struct StoryScene;
class HarborOutbox;

/// The harbor's story: scenes played one at a time, a queue of those waiting, and the four chapters.
/// The active scene and the queue are not saved; a scene is marked seen only when it ends.
class HarborStory {
public:
    /// Story rules are checked this often, in scaled seconds.
    static constexpr float CheckInterval = 0.5f;

    HarborStory(HarborSave& s, const HarborCatalog& c, HarborOutbox& o) : save(s), catalog(c), outbox(o) {}

    bool Seen(std::string_view id) const;
    /// Starts the scene, or queues it behind the active one. Seen, unknown or already waiting scenes are
    /// ignored.
    void PlayStory(std::string_view id);
    /// The overlay's tap: the next line, or the end of the scene.
    void AdvanceStory();
    /// Counts down to the next check of the story rules.
    void Update(float dt, int residents);
    /// The periodic story and chapter rules; nothing while a scene is active.
    void CheckStory(int residents);
    /// Moves on to a later chapter; nothing for the current or an earlier one.
    void EnterChapter(int chapter, std::string_view story);
    /// The chapter's goal line for the top bar.
    std::string ChapterHint(int residents) const;

    const StoryScene* ActiveStory() const { return active; }
    int StoryLine() const { return line; }
    std::size_t Waiting() const { return queue.size(); }

private:
    static constexpr int ThirdChapterExpeditions = 2;
    static constexpr int ThirdChapterResidents = 15;
    static constexpr int FourthChapterExpeditions = 4;
    static constexpr int ProsperResidents = 40;
    static constexpr int ReadyAfterStep = 4;

    void Start(const StoryScene* scene);

    HarborSave& save;
    const HarborCatalog& catalog;
    HarborOutbox& outbox;
    const StoryScene* active = nullptr;
    int line = 0;
    std::deque<const StoryScene*> queue;
    float checkTimer = 0;
};
