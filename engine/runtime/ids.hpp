#pragma once
// Handles and the "none" value shared by the runtime.
//
// An InstanceId is a slot index plus that slot's generation, packed into one number so that
// it travels through Values, data files and dumps like any other number:
//   id = generation * kSlotSpan + slot       (generation starts at 1)
// A slot's generation grows when its instance is removed, so an old id never resolves to a
// later instance in the same slot. -4 is "no instance" (as it is "no path" and "no room").
#include <cstdint>
#include <functional>

namespace fw {

inline constexpr int noone = -4;

struct InstanceId {
  static constexpr std::int64_t kSlotSpan = 1000000;
  std::int64_t v = noone;

  constexpr InstanceId() = default;
  constexpr explicit InstanceId(std::int64_t raw) : v(raw) {}
  static constexpr InstanceId make(std::uint32_t slot, std::uint32_t gen) {
    return InstanceId(static_cast<std::int64_t>(gen) * kSlotSpan + slot);
  }
  static constexpr InstanceId fromReal(double d) { return InstanceId(static_cast<std::int64_t>(d)); }

  constexpr bool valid() const { return v >= kSlotSpan; }
  constexpr std::uint32_t slot() const { return static_cast<std::uint32_t>(v % kSlotSpan); }
  constexpr std::uint32_t gen() const { return static_cast<std::uint32_t>(v / kSlotSpan); }
  constexpr double real() const { return static_cast<double>(v); }
  constexpr explicit operator bool() const { return valid(); }
  friend constexpr bool operator==(InstanceId a, InstanceId b) { return a.v == b.v; }
};

inline constexpr InstanceId kNoInstance{};

}  // namespace fw

template <>
struct std::hash<fw::InstanceId> {
  std::size_t operator()(fw::InstanceId id) const noexcept { return std::hash<std::int64_t>{}(id.v); }
};
