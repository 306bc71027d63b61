#pragma once

#include "engine/core/random.h"
#include "island/buildings/building_fixture.h"
#include "island/survivors/survivor.h"
#include "island/survivors/survivor_catalog.h"
#include "island/survivors/survivor_manager.h"

#include <string>
#include <vector>

/// The building fixture's lit island with a short clock, a beacon at the centre and a survivor manager
/// wired as the run scene wires it, over a small catalog of two names and a few traits. Nothing is
/// registered at the model paths, so survivors are the simple figure unless a test registers models.
class SurvivorFixture : public BuildingFixture {
protected:
    static constexpr float Day = 10;
    static constexpr float Night = 60;
    static constexpr int NoBoat = 1000;

    void SetUp() override {
        BuildingFixture::SetUp();
        Random::InitState(7);
        Time::SetScale(1);
        catalog.names = {"阿汐", "铁锚"};
        // No boat unless a test asks for one, so the clock runs on.
        catalog.firstArrivalDay = NoBoat;
        catalog.traits = {Trait("boon", true, TraitEffect::ProductionPercent, 0.25f),
                          Trait("flaw", false, TraitEffect::WorkSpeedPercent, -0.25f)};

        beacon = &World::CreateObject("Beacon");
        beacon->SetPosition(Vec3(0, grid->TryGetTile(HexCoord::Zero)->TopHeight(), 0));
        SceneObject& run = World::CreateObject("People");
        clock = &run.AddComponent<DayNightCycle>();
        clock->dayDuration = Day;
        clock->nightDuration = Night;
        manager = &run.AddComponent<SurvivorManager>();
        manager->catalog = &catalog;
        manager->grid = grid;
        manager->cycle = clock;
        manager->bank = bank;
        manager->placer = placer;
        manager->corvane = beacon;
        manager->floatingText = texts;
        placer->cycle = clock;
        Step();
    }

    void TearDown() override {
        Time::SetScale(1);
        BuildingFixture::TearDown();
    }

    static TraitDefinition Trait(std::string id, bool positive, TraitEffect effect, float value) {
        TraitDefinition t;
        t.id = id;
        t.displayName = id;
        t.description = "does " + id;
        t.positive = positive;
        t.effect = effect;
        t.value = value;
        return t;
    }

    /// A survivor standing on the island's first free grass.
    Survivor& Person(const std::string& name, std::vector<TraitDefinition> traits = {}) {
        HexTile& at = FreeGrass();
        return manager->Spawn(name, std::move(traits), at.Owner().Position() + Vec3(0, at.TopHeight(), 0));
    }

    /// Puts the clock at a day and phase without raising the phase change, as a checkpoint does.
    void Clock(int day, DayPhase phase, float remaining = Day) { clock->RestoreRun(day, phase, remaining); }

    bool TextShown(const std::string& text) const {
        for (const FloatingText::Item& item : texts->Items())
            if (item.text == text) return true;
        return false;
    }

    SurvivorCatalog catalog;
    SceneObject* beacon = nullptr;
    DayNightCycle* clock = nullptr;
    SurvivorManager* manager = nullptr;
};
