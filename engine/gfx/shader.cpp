#include "engine/gfx/shader.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/cache/cache.hpp"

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

// Compiles and links both stages; 0 and the log in `error` when either fails. `retrievable`:
// the program's binary will be asked for (a hint the driver may need before linking).
GLuint link(const std::string& vsSource, const std::string& fsSource, GlslTarget target, bool retrievable,
            std::string* error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vsSource, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fsSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glBindAttribLocation(prog, kAttrPosition, "a_position");
  glBindAttribLocation(prog, kAttrUv, "a_uv");
  glBindAttribLocation(prog, kAttrColour, "a_colour");
  glBindAttribLocation(prog, kAttrRect, "a_rect");
  if (target == GlslTarget::Desktop330) glBindFragDataLocation(prog, 0, "fw_fragColour");
  if (retrievable) glProgramParameteri(prog, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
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
    return 0;
  }
  return prog;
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

// ---- linked programs kept in the built-asset cache
//
// Compiling and linking a program from source is most of a shader's cost (about 9 ms for
// the default one on the software driver, at every start). Where the driver can hand out
// its linked program (GL 4.1, or the program-binary extension, or GLES 3) and names at
// least one binary format, the program is kept in the cache and given back to the driver
// on the next build. Entry "shaders/program-<key>.bin", kind "PRG1", keyed by both
// sources, the target and the driver's vendor, renderer and version strings (a driver
// update changes the key; the driver also refuses a binary it cannot use). Payload:
// u32 binary format | the binary. An entry the driver refuses is built again from source
// and written over, with a debug line.
namespace {

constexpr std::uint32_t kProgramKind = 0x31475250;  // "PRG1"
constexpr std::uint32_t kProgramCacheVersion = 1;

bool driverKeepsPrograms() {
  static const bool keeps = [] {
    const bool api = epoxy_is_desktop_gl() ? (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary"))
                                           : epoxy_gl_version() >= 30;
    if (!api) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
  }();
  return keeps;
}

std::string_view glString(GLenum which) {
  const GLubyte* s = glGetString(which);
  return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

cache::Key programKey(const std::string& vs, const std::string& fs, GlslTarget target) {
  cache::Hasher h;
  // Lengths go in with the texts, so that no two different pairs hash alike by running together.
  for (std::string_view part : {glString(GL_VENDOR), glString(GL_RENDERER), glString(GL_VERSION), std::string_view(vs),
                                std::string_view(fs)})
    h.add(static_cast<std::uint64_t>(part.size())).add(part);
  h.add(static_cast<std::uint64_t>(target));
  return {kProgramKind, kProgramCacheVersion, h.value()};
}

// The program in the entry, or 0 when there is none the driver takes.
GLuint loadProgram(const std::filesystem::path& file, const cache::Key& key) {
  const std::optional<std::vector<std::uint8_t>> payload = cache::read(file, key);
  if (!payload) return 0;
  cache::Reader r(*payload);
  const GLenum format = r.u32();
  if (r.failed() || payload->size() <= 4) {
    cache::damaged(file, "holds no program");
    return 0;
  }
  const GLuint prog = glCreateProgram();
  glProgramBinary(prog, format, payload->data() + 4, static_cast<GLsizei>(payload->size() - 4));
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    while (glGetError() != GL_NO_ERROR) {
    }  // a refused format or binary leaves an error behind; it is handled here
    glDeleteProgram(prog);
    cache::damaged(file, "holds a program the driver refuses");
    return 0;
  }
  return prog;
}

void keepProgram(GLuint prog, const std::filesystem::path& file, const cache::Key& key) {
  GLint length = 0;
  glGetProgramiv(prog, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<std::uint8_t> payload(4 + static_cast<std::size_t>(length));
  GLsizei got = 0;
  GLenum format = 0;
  glGetProgramBinary(prog, length, &got, &format, payload.data() + 4);
  if (got <= 0) return;
  payload.resize(4 + static_cast<std::size_t>(got));
  cache::Writer w;
  w.u32(format);
  std::copy(w.bytes.begin(), w.bytes.end(), payload.begin());
  cache::write(file, key, payload);
}

}  // namespace

std::unique_ptr<Shader> Shader::build(std::string name, std::string_view vertexBody, std::string_view fragmentBody,
                                      GlslTarget target, std::string* error) {
  const std::string vsSource = glslSource(vertexBody, false, target), fsSource = glslSource(fragmentBody, true, target);
  const bool keep = !cache::root().empty() && driverKeepsPrograms();
  cache::Key key;
  std::filesystem::path file;
  GLuint prog = 0;
  if (keep) {
    key = programKey(vsSource, fsSource, target);
    file = cache::entryPath("shaders/program-" + cache::hex(key.sources) + ".bin");
    prog = loadProgram(file, key);
  }
  const bool fromCache = prog != 0;
  if (!prog) {
    prog = link(vsSource, fsSource, target, keep, error);
    if (!prog) return nullptr;
    if (keep) keepProgram(prog, file, key);
  }
  std::unique_ptr<Shader> sh(new Shader());
  sh->name_ = std::move(name);
  sh->program_ = prog;
  sh->fromCache_ = fromCache;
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
