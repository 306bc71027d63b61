/*
 * Runs four registrations in turn; without the one for the chest halves, ChestModel::Registered
 * has no code-built pair to find.
 */
#include "presentation/models/model_library.h"

#include "presentation/models/beacon_model.h"
#include "presentation/models/building_templates.h"
#include "presentation/models/chest_halves.h"
#include "presentation/models/survivor_models.h"

void ModelLibrary::Register() {
    BuildingTemplates::Register();
    BeaconModel::Register();
    ChestHalves::Register();
    SurvivorModels::Register();
}
