#include "app/harbor_scene.h"

#include "app/island_scene.h"
#include "presentation/audio/music.h"

void HarborScene::Build() {
    IslandScene::BuildHarbor();
    Music::Play(MusicTrack::Harbor);
}
