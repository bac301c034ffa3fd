// Renderer: textures made from pixels (atlas pages, glyph pages, surfaces' colour buffers).
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw::gfx {

int Renderer::createTexture(int w, int h, const std::uint8_t* rgba) {
  if (w <= 0 || h <= 0) {
    log::debugf("texture of {}x{} not made", w, h);
    return -1;
  }
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  if (w > maxSide || h > maxSide) {
    log::debugf("texture of {}x{} is larger than the GPU's limit {}", w, h, maxSide);
    return -1;
  }
  Texture t;
  t.w = w;
  t.h = h;
  t.alive = true;
  glGenTextures(1, &t.gl);
  glBindTexture(GL_TEXTURE_2D, t.gl);
  // Filtering and wrapping come from sampler objects; these only make the texture complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glBindTexture(GL_TEXTURE_2D, glTexture_);
  // Reuse a freed slot so ids stay small.
  for (std::size_t i = 0; i < textures_.size(); ++i)
    if (!textures_[i].alive) {
      textures_[i] = t;
      return static_cast<int>(i);
    }
  textures_.push_back(t);
  return static_cast<int>(textures_.size()) - 1;
}

bool Renderer::updateTexture(int id, int x, int y, int w, int h, const std::uint8_t* rgba) {
  if (!textureExists(id) || !rgba) return false;
  const Texture& t = textures_[static_cast<std::size_t>(id)];
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > t.w || y + h > t.h) {
    log::debugf("texture {} update ({}, {}, {}x{}) is outside its {}x{}", id, x, y, w, h, t.w, t.h);
    return false;
  }
  // Draws already batched with the old pixels must go out first.
  if (batchTexture_ == id) flush();
  glBindTexture(GL_TEXTURE_2D, t.gl);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glBindTexture(GL_TEXTURE_2D, glTexture_);
  return true;
}

void Renderer::freeTexture(int id) {
  if (!textureExists(id)) return;
  if (batchTexture_ == id) flush();
  Texture& t = textures_[static_cast<std::size_t>(id)];
  if (glTexture_ == t.gl) {
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexture_ = 0;
  }
  glDeleteTextures(1, &t.gl);
  t = Texture{};
}

bool Renderer::textureExists(int id) const {
  return id >= 0 && id < static_cast<int>(textures_.size()) && textures_[static_cast<std::size_t>(id)].alive;
}

TextureRef Renderer::textureRef(int id) const {
  if (!textureExists(id)) return {};
  const Texture& t = textures_[static_cast<std::size_t>(id)];
  return TextureRef{id, 0, 0, 1, 1, t.w, t.h};
}

int Renderer::textureWidth(int id) const { return textureExists(id) ? textures_[static_cast<std::size_t>(id)].w : 0; }
int Renderer::textureHeight(int id) const {
  return textureExists(id) ? textures_[static_cast<std::size_t>(id)].h : 0;
}

void Renderer::rebuildAtlas() {
  flush();
  for (int id : atlasTextures_) freeTexture(id);
  atlasTextures_.clear();
  GLint maxSide = 4096;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  // The shared pages now, band by band (from the cache when it holds them); a page of one
  // large frame when that frame is first drawn.
  atlas_.buildShared(sprites_, std::min<int>(maxSide, 4096), ownPages_ ? Atlas::kOwnPageTexels : -1,
                     [this](int page, int y0, const Image& band) {
                       if (page >= static_cast<int>(atlasTextures_.size()))
                         atlasTextures_.resize(static_cast<std::size_t>(page) + 1, -1);
                       int& id = atlasTextures_[static_cast<std::size_t>(page)];
                       if (y0 == 0) {  // a page begins (or begins again)
                         freeTexture(id);
                         id = createTexture(atlas_.pageWidth(page), atlas_.pageHeight(page), nullptr);
                       }
                       uploadBand(id, y0, band);
                     });
  for (std::size_t p = static_cast<std::size_t>(atlas_.pageCount()); p < atlasTextures_.size(); ++p)
    freeTexture(atlasTextures_[p]);
  atlasTextures_.resize(static_cast<std::size_t>(atlas_.pageCount()), -1);
  atlasRevision_ = sprites_.revision();
}

void Renderer::setOwnPages(bool on) {
  ownPages_ = on;
  rebuildAtlas();
}

int Renderer::atlasPageTexture(int page) const {
  return page >= 0 && page < static_cast<int>(atlasTextures_.size()) ? atlasTextures_[static_cast<std::size_t>(page)] : -1;
}

void Renderer::uploadBand(int id, int y0, const Image& band) {
  if (!textureExists(id)) return;
  glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(id)].gl);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, band.width(), band.height(), GL_RGBA, GL_UNSIGNED_BYTE, band.data());
  glBindTexture(GL_TEXTURE_2D, glTexture_);
}

// A page of one large frame, painted and uploaded a band of rows at a time through one small
// buffer, the frame read once (from file, when the set left it there) and let go after.
void Renderer::uploadAtlasPage(int p) {
  const int w = atlas_.pageWidth(p), h = atlas_.pageHeight(p);
  const int id = createTexture(w, h, nullptr);
  atlasTextures_[static_cast<std::size_t>(p)] = id;
  if (id < 0) return;
  Atlas::PagePainter painter(atlas_, sprites_, p);
  Image band;
  for (int y0 = 0; y0 < h; y0 += Atlas::kBandRows) {
    const int rows = std::min(Atlas::kBandRows, h - y0);
    if (band.width() != w || band.height() != rows) band = Image(w, rows);
    else band.fill(Rgba{0, 0, 0, 0});
    painter.paint(y0, band);
    uploadBand(id, y0, band);
  }
}

TextureRef Renderer::spriteFrame(int sprite, int frame) {
  if (atlasRevision_ != sprites_.revision()) rebuildAtlas();
  const SpriteInfo* info = sprites_.get(sprite);
  if (!info) return {};
  const Atlas::Slot* s = atlas_.frame(sprite, info->frameIndex(frame));
  if (!s) return {};
  if (atlasTextures_[static_cast<std::size_t>(s->page)] < 0 && atlas_.ownPage(s->page)) {
    flush();  // the upload binds textures of its own
    uploadAtlasPage(s->page);
  }
  const float pw = static_cast<float>(atlas_.pageWidth(s->page)), ph = static_cast<float>(atlas_.pageHeight(s->page));
  return TextureRef{atlasTextures_[static_cast<std::size_t>(s->page)], s->x / pw, s->y / ph, (s->x + s->w) / pw,
                    (s->y + s->h) / ph, s->w, s->h};
}

}  // namespace fw::gfx
