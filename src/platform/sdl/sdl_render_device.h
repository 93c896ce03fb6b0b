// SPDX-License-Identifier: GPL-3.0-or-later
// The render device on SDL's software renderer: on the game window, or offscreen into a
// surface of the game's 640 x 480 frame at some scale.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render_device.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/sdl_art_store.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_window_picture.h"

namespace flumox {

// The classic format number of an SDL pixel format, or 0 when the game has none for it.
int32_t GameFormat(Uint32 sdlFormat);

class SdlRenderDevice final : public RenderDevice {
 public:
  // On the window of `video`, at the scale its size allows; with no video, offscreen at
  // `scale` (output pixels per pixel of the game's frame).
  explicit SdlRenderDevice(std::shared_ptr<SdlVideo> video, double scale = 1);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  int32_t AdapterCount() override;
  DisplayMode DesktopMode(int32_t adapter) override;
  std::vector<DisplayMode> EnumerateModes(int32_t adapter) override;
  bool CheckFormat(int32_t adapter, int32_t deviceType, int32_t format, bool windowed) override;

  // Both device types draw on the processor, with SDL's software renderer.
  bool Create(int32_t deviceType, bool windowed) override;
  bool Reset(bool windowed) override;
  void Destroy() override;
  bool Exists() override;
  CooperativeLevel TestCooperativeLevel() override;
  uint32_t TextureCaps() override;
  std::string ErrorText() override;

  TextureId LoadTexture(const std::string& path, std::optional<uint32_t> colorKey) override;
  void FreeTexture(TextureId texture) override;
  SurfaceId LoadSurface(const std::string& path) override;
  void FreeSurface(SurfaceId surface) override;
  FontId LoadFont(const std::string& path, int32_t pointSize) override;

  void Clear(uint32_t rgb) override;
  void BeginScene() override;
  void EndScene() override;
  void Present() override;
  void CopySurface(SurfaceId surface, int32_t x, int32_t y) override;
  void SetTexture(TextureId texture) override;
  void SetAlphaBlend(bool on) override;
  void DrawQuad(const Vertex (&v)[4]) override;
  void DrawText(FontId font, std::string_view text, int32_t x, int32_t y, uint32_t rgb) override;
  int32_t TextWidth(FontId font, std::string_view text) override;
  bool NeedsFrame() override;
  void ExpectSameFrame() override { expectSame_ = true; }
  // The frame last drawn, at its scale.
  bool SaveScreenshot(const std::string& path) override;

  // Output pixels per pixel of the game's frame, and the frame's size in them.
  double Scale() const { return scale_; }
  int FrameWidth() const { return frameW_; }
  int FrameHeight() const { return frameH_; }
  // The scale a window of this size is drawn at: the largest quarter step that fits, never
  // below 1 (a smaller window shows the frame shrunk).
  static double ScaleForWindow(int width, int height);
  static std::pair<std::string, double> ArtFor(const std::string& path, double scale) {
    return ArtStore::ArtFor(path, scale);
  }

  // How a frame is brought up to date: only the rectangles that changed (the default), or
  // every draw over the whole frame. Either way a frame is the draws made since the last
  // Present, from a Clear at its start: what was on screen before plays no part.
  enum class Redraw : uint8_t { Changed, Whole };
  void SetRedraw(Redraw redraw) { redraw_ = redraw; }
  // A check that cannot be fooled: every presented frame is drawn a second time, whole, and
  // compared pixel for pixel with the frame the changed rectangles made.
  void CheckDrawing(bool on) { checkDrawing_ = on; }
  int64_t FramesChecked() const { return framesChecked_; }
  int64_t FramesDiffering() const { return framesDiffering_; }
  const std::string& FirstDifference() const { return firstDifference_; }
  // Frames brought up to date and the pixels they redrew (tests and benchmarks).
  int64_t FramesPresented() const { return framesPresented_; }
  int64_t PixelsRedrawn() const { return pixelsRedrawn_; }

 private:
  // One draw of the frame as the game asked for it, kept so any part of the frame can be
  // drawn again from it; where it may touch and its hash are the damage's (DrawMark).
  struct DrawCall {
    enum class Kind : uint8_t { Clear, Copy, Geometry, Surface, Text };
    Kind kind = Kind::Clear;
    const ArtImage* image = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color tint{};
    SDL_Rect from{}, to{};
    SDL_Vertex corners[4]{};
    FontId font = 0;
    std::string text;
  };
  void Record(DrawCall call, const SDL_Rect& bounds, bool clipsExactly = true);
  void Issue(const DrawCall& call, const SDL_Rect* clip);
  // Whether this frame's call `index` puts its own pixels on all of `area` (within its
  // bounds) whatever lies under them.
  bool Covers(size_t index, const FrameRect& area) const;
  // Brings the frame up to date from this frame's calls; false when nothing changed.
  bool BringUpToDate(std::vector<SDL_Rect>& rects);
  void RedrawWhole(SDL_Texture* target, const std::vector<DrawCall>& calls);
  void UpdateCache();
  bool MakeFrameTexture(TexturePtr& texture);
  void CopyWhole(SDL_Texture* from, SDL_Texture* to);
  void GrowCache(size_t length);
  void SnapshotCache();
  void CompareWithWhole();
  void NoteUnexpectedChange();
  void ForgetFrame();
  void DropTargets();
  void DropImage(ArtStore::Shelf shelf, int32_t id);

  bool offscreen() const { return video_ == nullptr; }
  SDL_Rect wholeFrame() const { return SDL_Rect{0, 0, frameW_, frameH_}; }
  // Takes the scale a window's new size asks for: the frame, the art and the fonts anew.
  void SetScale(double scale);
  bool WindowWantsOtherScale();
  struct FontClose {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontClose>;
  FontPtr OpenFont(const std::string& path, int32_t pointSize);
  bool HasDisplays();
  bool Fail(std::string text);

  std::shared_ptr<SdlVideo> video_;
  std::string error_;
  ArtStore art_{error_};
  FrameDamage damage_;
  const OpaqueOver opaque_ = [this](size_t index, const FrameRect& area) { return Covers(index, area); };
  // The frame the software renderer draws into, offscreen and on a window alike; a window
  // is sent only the rectangles that changed.
  SurfacePtr frame_;
  RendererPtr renderer_;
  // On a window: a renderer of the window's own, drawing nothing, kept for its logical size,
  // which maps the pointer to the frame's pixels as the frame is scaled.
  RendererPtr pointerMap_;
  struct Font {
    std::string path;
    int32_t pointSize = 0;
    FontPtr font;
  };
  std::map<int32_t, Font> fonts_;
  double scale_ = 1;
  int frameW_ = kScreenWidth, frameH_ = kScreenHeight;
  int cell_ = 16;  // the side of a change cell in output pixels
  int32_t nextId_ = 1;
  ArtImage* current_ = nullptr;  // the texture set for the next quads
  bool blend_ = false;
  bool ttfStarted_ = false;

  Redraw redraw_ = Redraw::Changed;
  std::vector<DrawCall> calls_, lastCalls_;  // this frame's and the frame on screen, as damage_'s
  WindowPicture picture_;
  // The calls at the bottom of the frame that have not changed for a while, drawn once.
  TexturePtr cache_;
  size_t cacheLen_ = 0;
  uint64_t cacheHash_ = 0;
  size_t steadyLen_ = 0;    // the least prefix unchanged over the frames counted
  int32_t steadyFrames_ = 0;
  int64_t cacheAge_ = 0;    // frames since the cache was last made again
  // A copy of the cache as it was made after it last broke: the calls below where it broke.
  TexturePtr base_;
  size_t baseLen_ = 0;
  uint64_t baseHash_ = 0;
  bool checkDrawing_ = false;
  bool expectSame_ = false;  // the game marked nothing changed for the frame being drawn
  TexturePtr whole_;  // the check's frame, drawn whole
  int64_t framesChecked_ = 0, framesDiffering_ = 0;
  std::string firstDifference_;
  int64_t framesPresented_ = 0, pixelsRedrawn_ = 0;
};

}  // namespace flumox
