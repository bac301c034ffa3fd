#pragma once
// Registers the music objects (obj_bgm, obj_impulseLight) with the object registry, so
// rooms can place them by name.
namespace fw::game {
void registerAudioObjects();
}
