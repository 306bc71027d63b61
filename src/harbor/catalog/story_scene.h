#pragma once

#include <string>
#include <vector>

/// One line of a story scene.
struct StoryLine {
    std::string speaker;
    std::string text;

    template <typename Fields>
    void Describe(Fields& f) {
        f("speaker", speaker);
        f("text", text);
    }
};

/// A short scene played over the harbor. Its goal, when set, becomes the goal line once it is done.
struct StoryScene {
    std::string id;
    std::string goal;
    std::vector<StoryLine> lines;

    template <typename Fields>
    void Describe(Fields& f) {
        f.Id("id", id, "harbor_story");
        f("goal", goal);
        f("lines", lines);
    }
};
