#pragma once

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/storage/data_folder.h"
#include "meta/progression/meta_catalog.h"
#include "meta/progression/meta_progression.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

/// A data folder of its own, so the meta save each test writes is its own, and a way to bring the meta
/// progression up as a run scene would.
class MetaFixture : public testing::Test {
protected:
    void SetUp() override {
        home =
            std::filesystem::path(testing::TempDir()) / ("meta_" + std::to_string(::getpid()) + "_" +
                                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        if (const char* before = std::getenv("XDG_DATA_HOME")) saved = before;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }
    void TearDown() override {
        if (object != nullptr) World::DestroyNow(*object);
        if (saved)
            setenv("XDG_DATA_HOME", saved->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(home);
    }

    /// A fresh component that reads the save now; the previous one is gone first.
    MetaProgression& Enter(const MetaCatalog* catalog) {
        if (object != nullptr) World::DestroyNow(*object);
        object = &World::CreateObject("Meta");
        MetaProgression& meta = object->AddComponent<MetaProgression>();
        meta.catalog = catalog;
        return meta;
    }

    std::filesystem::path home;
    std::optional<std::string> saved;
    SceneObject* object = nullptr;
};
