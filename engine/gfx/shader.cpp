#include "engine/gfx/shader.hpp"

#include <vector>

namespace fw::gfx {

namespace {

constexpr std::string_view kVertexDecl = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_colour;
in vec4 a_rect;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_colour;
out vec4 v_rect;
)";

constexpr std::string_view kFragmentDecl = R"(
in vec2 v_uv;
in vec4 v_colour;
in vec4 v_rect;
uniform sampler2D u_texture;
uniform vec2 u_texelSize;
uniform float u_repeat;
out vec4 fw_fragColour;

vec2 fw_textureUv(vec2 uv) {
  vec2 r = u_repeat > 0.5 ? fract(uv) : uv;
  return mix(v_rect.xy, v_rect.zw, r);
}
bool fw_inside(vec2 uv) {
  return u_repeat > 0.5 || (uv.x >= 0.0 && uv.y >= 0.0 && uv.x <= 1.0 && uv.y <= 1.0);
}
vec4 fw_sample(vec2 uv) {
  return fw_inside(uv) ? texture(u_texture, fw_textureUv(uv)) : vec4(0.0);
}
vec4 fw_texel(vec2 uv, vec2 d) {
  vec2 size = (v_rect.zw - v_rect.xy) / u_texelSize;  // image size in texels
  return fw_sample(uv + d / max(size, vec2(1.0)));
}
)";

constexpr std::string_view kDefaultVertex = R"(
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  v_rect = a_rect;
  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

constexpr std::string_view kDefaultFragment = R"(
void main() {
  fw_fragColour = fw_sample(v_uv) * v_colour;
}
)";

GLuint compile(GLenum stage, const std::string& src, std::string* error) {
  GLuint s = glCreateShader(stage);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::string glslSource(std::string_view body, bool fragment, GlslTarget target) {
  std::string s = target == GlslTarget::Desktop330 ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
  s += fragment ? kFragmentDecl : kVertexDecl;
  s += body;
  return s;
}

std::string_view defaultVertexBody() { return kDefaultVertex; }
std::string_view defaultFragmentBody() { return kDefaultFragment; }

std::unique_ptr<Shader> Shader::build(std::string name, std::string_view vertexBody, std::string_view fragmentBody,
                                      GlslTarget target, std::string* error) {
  GLuint vs = compile(GL_VERTEX_SHADER, glslSource(vertexBody, false, target), error);
  if (!vs) return nullptr;
  GLuint fs = compile(GL_FRAGMENT_SHADER, glslSource(fragmentBody, true, target), error);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glBindAttribLocation(prog, kAttrPosition, "a_position");
  glBindAttribLocation(prog, kAttrUv, "a_uv");
  glBindAttribLocation(prog, kAttrColour, "a_colour");
  glBindAttribLocation(prog, kAttrRect, "a_rect");
  if (target == GlslTarget::Desktop330) glBindFragDataLocation(prog, 0, "fw_fragColour");
  glLinkProgram(prog);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(prog, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
    glGetProgramInfoLog(prog, len, nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    glDeleteProgram(prog);
    return nullptr;
  }
  std::unique_ptr<Shader> sh(new Shader());
  sh->name_ = std::move(name);
  sh->program_ = prog;
  // The main texture always sits on unit 0. The program bound before is bound again, so a
  // caller that tracks the bound program is not misled.
  GLint before = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &before);
  glUseProgram(prog);
  const GLint tex = glGetUniformLocation(prog, "u_texture");
  if (tex >= 0) glUniform1i(tex, 0);
  glUseProgram(static_cast<GLuint>(before));
  return sh;
}

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

GLint Shader::location(std::string_view uniform) {
  auto it = locations_.find(std::string(uniform));
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(program_, std::string(uniform).c_str());
  locations_.emplace(std::string(uniform), loc);
  return loc;
}

}  // namespace fw::gfx
