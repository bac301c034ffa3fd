#pragma once
// Which events an object has: one bit per frame event, found once per object class from
// the class itself (an event counts when the class or a parent between it and Instance
// overrides it). The runtime keeps per-event lists of the instances whose object has the
// event, so a pass never visits an instance that would do nothing in it.
//
// Instance's own draw() draws the sprite, so every object "draws" by default; the bit
// says whether the class replaces that default.
#include <cstdint>
#include <type_traits>

namespace fw {

class Instance;

namespace ev {
inline constexpr std::uint32_t BeginStep = 1u << 0;
inline constexpr std::uint32_t Step = 1u << 1;
inline constexpr std::uint32_t EndStep = 1u << 2;
inline constexpr std::uint32_t Alarm = 1u << 3;
inline constexpr std::uint32_t Draw = 1u << 4;
inline constexpr std::uint32_t DrawEnd = 1u << 5;
inline constexpr std::uint32_t DrawGui = 1u << 6;
inline constexpr std::uint32_t DrawGuiEnd = 1u << 7;
inline constexpr std::uint32_t RoomStart = 1u << 8;
inline constexpr std::uint32_t RoomEnd = 1u << 9;
inline constexpr std::uint32_t GameEnd = 1u << 10;
inline constexpr std::uint32_t AnimationEnd = 1u << 11;
// Objects made by a plain factory (no class known): treated as having every event.
inline constexpr std::uint32_t All = (1u << 12) - 1;
}  // namespace ev

// &T::step names Instance::step unless some class from T up to Instance declares its own.
template <typename T>
constexpr std::uint32_t eventMaskOf() {
  using V = void (Instance::*)();
  using VI = void (Instance::*)(int);
  std::uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::beginStep), V>) m |= ev::BeginStep;
  if constexpr (!std::is_same_v<decltype(&T::step), V>) m |= ev::Step;
  if constexpr (!std::is_same_v<decltype(&T::endStep), V>) m |= ev::EndStep;
  if constexpr (!std::is_same_v<decltype(&T::alarmEvent), VI>) m |= ev::Alarm;
  if constexpr (!std::is_same_v<decltype(&T::draw), V>) m |= ev::Draw;
  if constexpr (!std::is_same_v<decltype(&T::drawEnd), V>) m |= ev::DrawEnd;
  if constexpr (!std::is_same_v<decltype(&T::drawGui), V>) m |= ev::DrawGui;
  if constexpr (!std::is_same_v<decltype(&T::drawGuiEnd), V>) m |= ev::DrawGuiEnd;
  if constexpr (!std::is_same_v<decltype(&T::roomStart), V>) m |= ev::RoomStart;
  if constexpr (!std::is_same_v<decltype(&T::roomEnd), V>) m |= ev::RoomEnd;
  if constexpr (!std::is_same_v<decltype(&T::gameEnd), V>) m |= ev::GameEnd;
  if constexpr (!std::is_same_v<decltype(&T::animationEnd), V>) m |= ev::AnimationEnd;
  return m;
}

}  // namespace fw
