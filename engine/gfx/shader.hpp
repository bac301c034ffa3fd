#pragma once
// Shader programs. Every shader is written once, as a body without a version line, and
// built for either target by putting the right prelude in front:
//   desktop  "#version 330 core"
//   mobile   "#version 300 es" with highp floats (uv precision on a 4096 atlas needs it)
//
// The engine's vertex stage is shared by all shaders. A fragment body sees:
//   in vec2 v_uv;        position inside the drawn image, 0..1 across it (may run outside
//                        0..1 on quads grown for an outline, or for repeated textures)
//   in vec4 v_colour;    vertex colour and alpha (the blend colour of a sprite draw)
//   in vec4 v_rect;      the image's rectangle in the texture (u0, v0, u1, v1)
//   uniform sampler2D u_texture;  uniform vec2 u_texelSize;  uniform float u_repeat;
//   vec4 fw_sample(vec2 uv)       the image at uv (wrapped when repeating; transparent outside)
//   vec4 fw_texel(vec2 uv, vec2 d) the texel d texels away from uv, transparent outside the image
//   out vec4 fw_fragColour;
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/gfx/gl.hpp"
#include "engine/gfx/render_types.hpp"

namespace fw::gfx {

enum class GlslTarget { Desktop330, Es300 };

// Full source of one stage for a target (prelude + engine declarations + body).
std::string glslSource(std::string_view body, bool fragment, GlslTarget target);

// The engine's vertex body and the plain textured fragment body.
std::string_view defaultVertexBody();
std::string_view defaultFragmentBody();

class Shader {
 public:
  // nullptr and the compiler's log in `error` when a stage fails. While the built-asset cache
  // has a folder (cache::setRoot), a program this driver linked before is taken from there.
  static std::unique_ptr<Shader> build(std::string name, std::string_view vertexBody, std::string_view fragmentBody,
                                       GlslTarget target, std::string* error);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& name() const { return name_; }
  GLuint program() const { return program_; }
  // The program came linked from the built-asset cache (see build()).
  bool fromCache() const { return fromCache_; }
  // -1 when the program has no active uniform of that name.
  GLint location(std::string_view uniform);

  // Quads drawn with this shader grow by the value of this float uniform, in texels, so that
  // an effect can paint outside the image (the outline). Empty: quads keep their size.
  void setMarginUniform(std::string name) { marginUniform_ = std::move(name); }
  const std::string& marginUniform() const { return marginUniform_; }
  float margin() const { return margin_; }
  void noteFloat(std::string_view uniform, float v) {
    if (!marginUniform_.empty() && uniform == marginUniform_) margin_ = v;
  }

  // What the renderer last uploaded, so unchanged values are not sent again.
  std::uint64_t projectionRevision = 0;
  float texelW = -1, texelH = -1, repeat = -1;

 private:
  Shader() = default;
  std::string name_;
  GLuint program_ = 0;
  bool fromCache_ = false;
  std::unordered_map<std::string, GLint> locations_;
  std::string marginUniform_;
  float margin_ = 0;
};

// Attribute slots of the engine's vertex layout (bound before linking).
enum VertexAttribute : GLuint { kAttrPosition = 0, kAttrUv = 1, kAttrColour = 2, kAttrRect = 3 };

}  // namespace fw::gfx
