// Primitives built vertex by vertex (draw_primitive_*) and prebuilt vertex buffers (vertex_*).
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw {

using gfx::Renderer;
using gfx::Vertex;

namespace {

Renderer* R() { return Renderer::current(); }

// The one primitive being built, shared by all the draw_vertex functions between begin and end.
struct OpenPrimitive {
  bool open = false;
  int kind = pr_trianglelist;
  TextureRef texture;
  std::vector<Vertex> verts;
};
OpenPrimitive gPrim;

// Narrows the coordinates to float and packs colour and alpha into the single rgba field. The four
// trailing zeros stay as they are in vertex buffers, where vertex_submit supplies the image
// rectangle as a constant attribute.
Vertex makeVertex(double x, double y, double u, double v, Colour c, double alpha) {
  return Vertex{static_cast<float>(x), static_cast<float>(y), static_cast<float>(u), static_cast<float>(v),
                gfx::packColour(c, alpha), 0, 0, 0, 0};
}

// A range check that relies on the kinds being consecutive from pr_pointlist to pr_trianglefan.
// vertex_submit indexes its mode table with a kind that passed here, so a new kind needs an entry
// there too.
bool validKind(int kind) { return kind >= pr_pointlist && kind <= pr_trianglefan; }

}  // namespace

void draw_primitive_begin(int kind) { draw_primitive_begin_texture(kind, TextureRef{}); }

void draw_primitive_begin_texture(int kind, const TextureRef& texture) {
  if (gPrim.open) log::debug("draw_primitive_begin while a primitive is open; the open one is dropped");
  // An unknown kind also closes a primitive that was open, so the vertices that follow are logged
  // and dropped instead of joining the old one.
  if (!validKind(kind)) {
    log::debugf("unknown primitive kind {}", kind);
    gPrim.open = false;
    return;
  }
  gPrim.open = true;
  gPrim.kind = kind;
  gPrim.texture = texture;
  gPrim.verts.clear();
}

// Without texture coordinates a vertex takes the middle of the image, (0.5, 0.5). Colour and alpha
// are read now, so a later draw_set_colour does not alter vertices already added.
void draw_vertex(double x, double y) { draw_vertex_texture_colour(x, y, 0.5, 0.5, draw_get_colour(), draw_get_alpha()); }
void draw_vertex_colour(double x, double y, Colour c, double alpha) { draw_vertex_texture_colour(x, y, 0.5, 0.5, c, alpha); }
void draw_vertex_texture(double x, double y, double u, double v) {
  draw_vertex_texture_colour(x, y, u, v, draw_get_colour(), draw_get_alpha());
}

void draw_vertex_texture_colour(double x, double y, double u, double v, Colour c, double alpha) {
  if (!gPrim.open) {
    log::debug("draw_vertex with no primitive open");
    return;
  }
  gPrim.verts.push_back(makeVertex(x, y, u, v, c, alpha));
}

void draw_primitive_end() {
  if (!gPrim.open) {
    log::debug("draw_primitive_end with no primitive open");
    return;
  }
  // Closed whether or not there is a renderer, so the next begin starts clean. Clearing the
  // vertices afterwards keeps their capacity for the next primitive.
  gPrim.open = false;
  if (R()) R()->primitive(static_cast<PrimitiveKind>(gPrim.kind), gPrim.texture, gPrim.verts);
  gPrim.verts.clear();
}

// ---- vertex buffers ----

namespace {

// Vertices are gathered in verts between vertex_begin and vertex_end, then copied to the GPU by
// upload. uploaded is the size of that GPU copy and is what gets drawn; it outlives verts once a
// buffer is frozen.
struct VertexBuffer {
  std::vector<Vertex> verts;
  GLuint vao = 0, vbo = 0;
  int uploaded = 0;
  bool building = false, frozen = false;
};
// A buffer's id is its index here. Deleting empties the slot without removing or reusing it, so
// other ids keep their meaning and a stale id is reported as missing.
std::vector<std::unique_ptr<VertexBuffer>> gBuffers;

// The shared lookup for every call that takes an id; what is the caller's name for the log. The
// pointer survives growth of gBuffers, since the vector holds only owning pointers, but not
// vertex_delete_buffer.
VertexBuffer* buffer(int id, const char* what) {
  if (id < 0 || id >= static_cast<int>(gBuffers.size()) || !gBuffers[static_cast<std::size_t>(id)]) {
    log::debugf("{}: vertex buffer {} does not exist", what, id);
    return nullptr;
  }
  return gBuffers[static_cast<std::size_t>(id)].get();
}

void upload(VertexBuffer& b) {
  // The GL objects are made on the first upload only. The vertex array remembers the attribute
  // layout and the buffer it reads from, so later uploads just replace the data.
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(gfx::kAttrPosition);
    glVertexAttribPointer(gfx::kAttrPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(gfx::kAttrUv);
    glVertexAttribPointer(gfx::kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(gfx::kAttrColour);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(gfx::kAttrColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    // The image rectangle is one value for the whole buffer, given at submit time.
    glDisableVertexAttribArray(gfx::kAttrRect);
  }
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  // Replaces the whole store each time. The frozen flag selects the usage hint, so it must be set
  // before this call.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.verts.size() * sizeof(Vertex)), b.verts.data(),
               b.frozen ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
  b.uploaded = static_cast<int>(b.verts.size());
}

}  // namespace

int vertex_create_buffer() {
  gBuffers.push_back(std::make_unique<VertexBuffer>());
  return static_cast<int>(gBuffers.size()) - 1;
}

void vertex_begin(int id) {
  VertexBuffer* b = buffer(id, "vertex_begin");
  if (!b) return;
  if (b->frozen) {
    log::debugf("vertex_begin: vertex buffer {} is frozen", id);
    return;
  }
  b->verts.clear();
  b->building = true;
}

void vertex_position(int id, double x, double y) {
  VertexBuffer* b = buffer(id, "vertex_position");
  // Vertices are accepted only between vertex_begin and vertex_end; outside them the call is
  // ignored without a message.
  if (!b || !b->building) return;
  b->verts.push_back(makeVertex(x, y, 0, 0, c_white, 1));
}

void vertex_colour(int id, Colour c, double alpha) {
  VertexBuffer* b = buffer(id, "vertex_colour");
  // Changes the newest vertex, so vertex_position must come first; with no vertex yet there is
  // nothing to change.
  if (!b || !b->building || b->verts.empty()) return;
  b->verts.back().rgba = gfx::packColour(c, alpha);
}

void vertex_texcoord(int id, double u, double v) {
  VertexBuffer* b = buffer(id, "vertex_texcoord");
  if (!b || !b->building || b->verts.empty()) return;
  b->verts.back().u = static_cast<float>(u);
  b->verts.back().v = static_cast<float>(v);
}

void vertex_end(int id) {
  VertexBuffer* b = buffer(id, "vertex_end");
  if (!b || !b->building) return;
  b->building = false;
  // With no renderer the vertices simply stay in verts, and vertex_submit uploads them once there
  // is one.
  if (R()) upload(*b);
}

void vertex_freeze(int id) {
  VertexBuffer* b = buffer(id, "vertex_freeze");
  if (!b || b->building) return;
  // Set before upload so the data goes up as GL_STATIC_DRAW. Without a renderer the vertices are
  // kept, as they are then the only copy.
  b->frozen = true;
  if (R()) {
    upload(*b);
    // Frozen: the GPU copy is the only one kept.
    b->verts.clear();
    // clear alone would keep the allocated memory.
    b->verts.shrink_to_fit();
  }
}

int vertex_get_number(int id) {
  VertexBuffer* b = buffer(id, "vertex_get_number");
  if (!b) return 0;
  // A frozen buffer has given up its vertices, so the count comes from the GPU copy.
  return b->verts.empty() ? b->uploaded : static_cast<int>(b->verts.size());
}

void vertex_submit(int id, int kind, const TextureRef& texture) {
  VertexBuffer* b = buffer(id, "vertex_submit");
  if (!b || !R()) return;
  if (b->building) {
    log::debugf("vertex_submit: vertex buffer {} is still being built", id);
    return;
  }
  if (!validKind(kind)) {
    log::debugf("vertex_submit: unknown primitive kind {}", kind);
    return;
  }
  // Filled before the renderer existed, or changed since: send the vertices now.
  if (!b->verts.empty() && b->uploaded != static_cast<int>(b->verts.size())) upload(*b);
  if (b->uploaded == 0) return;
  Renderer& r = *R();
  // Untextured drawing uses the renderer's white texture, so both cases take the same path.
  const TextureRef tex = texture.valid() ? texture : r.white();
  // This draw bypasses the renderer's batch, so whatever was queued earlier goes out first to keep
  // the drawing order.
  r.flush();
  // When nothing is to be rasterised the draw is still counted, but no GL drawing follows.
  if (!r.rasterise()) {
    r.countDrawCall(b->uploaded);
    return;
  }
  r.applyState(tex);
  // Indexed by primitive kind; entry 0 is a filler that validKind keeps from being reached.
  static constexpr GLenum kModes[] = {0, GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP,
                                      GL_TRIANGLE_FAN};
  glBindVertexArray(b->vao);
  // The rectangle's array is disabled, so every vertex reads this constant. It is context state,
  // not part of the vertex array, and must be given at each submit.
  glVertexAttrib4f(gfx::kAttrRect, tex.u0, tex.v0, tex.u1, tex.v1);
  glDrawArrays(kModes[kind], 0, b->uploaded);
  r.countDrawCall(b->uploaded);
}

void vertex_delete_buffer(int id) {
  VertexBuffer* b = buffer(id, "vertex_delete_buffer");
  if (!b) return;
  // A buffer that was never uploaded has no GL names, so both deletions are skipped.
  if (b->vbo) glDeleteBuffers(1, &b->vbo);
  if (b->vao) glDeleteVertexArrays(1, &b->vao);
  gBuffers[static_cast<std::size_t>(id)].reset();
}

}  // namespace fw
