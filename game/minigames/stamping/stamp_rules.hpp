#pragma once
// The stamping chore's rules that need no room: where the stamp's face centre lies, whether
// it lands on a document's box, where the next document of the pile sits, and the pulse of
// the box's frame.
namespace fw::game::stamping {

inline constexpr int kDocuments = 10;
inline constexpr double kBoxDX = 40, kBoxDY = 85;  // the box on a document, from its corner
inline constexpr double kBoxW = 35, kBoxH = 15;
inline constexpr double kStampHeight = 20;         // px above the box it presses from
inline constexpr double kHomeX = 255, kHomeY = 82;

struct Box {
  double x = 0, y = 0, w = kBoxW, h = kBoxH;
};
inline Box boxOf(double docX, double docY) { return {docX + kBoxDX, docY + kBoxDY, kBoxW, kBoxH}; }

// The face centre: 17.5 px right of the stamp box's left edge, 7.5 px above its bottom edge.
inline double faceCentreX(double bboxLeft) { return bboxLeft + 17.5; }
inline double faceCentreY(double bboxBottom) { return bboxBottom - 7.5; }

// A drop counts when the face centre lies inside the box, edges included.
inline bool onBox(double cx, double cy, const Box& b) {
  return cx >= b.x && cx <= b.x + b.w && cy >= b.y && cy <= b.y + b.h;
}

// Where the stamp stands over a box before it presses, and at a press depth.
inline double stampX(const Box& b) { return b.x + 17; }
inline double stampY(const Box& b, double pressed) { return b.y + b.h - 15 - kStampHeight + pressed; }

// The pile's frame and the next document's shift right and down after `done` documents:
// one step every three, 2 px a step, three steps at most.
inline int pileFrame(int done) { return done / 3 < 3 ? done / 3 : 3; }
inline double nextShift(int done) { return 2.0 * pileFrame(done); }

// The frame's alpha along its pulse, position 0 .. 1: soft at the ends, full in the middle.
double frameAlpha(double pos);

}  // namespace fw::game::stamping
