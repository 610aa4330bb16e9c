#pragma once
// Registers the level's components with the prefab loader, so segment models can carry the
// moving parts and pickups with their fields. Idempotent; the catalog calls it before loading.
namespace game {
void RegisterLevelComponents();
}
