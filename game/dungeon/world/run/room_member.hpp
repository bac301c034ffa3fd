#pragma once
// An object the floor's generator places in one of its rooms (an enemy, a gate, a reward, a
// breakable wall): the generator tells it its room through this, not by the field's name.
namespace fw::game {

class RoomMember {
 public:
  virtual void joinRoom(int room) = 0;  // the index into the floor's room list; -4: none

 protected:
  ~RoomMember() = default;
};

}  // namespace fw::game
