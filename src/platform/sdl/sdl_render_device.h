// SPDX-License-Identifier: GPL-3.0-or-later
// The render device on SDL's renderer: on the game window, or offscreen into a surface of the
// game's 640 x 480 frame at some scale.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render_device.h"
#include "platform/sdl/sdl_video.h"

namespace flumox {

// The classic format number of an SDL pixel format, or 0 when the game has none for it.
int32_t GameFormat(Uint32 sdlFormat);

// Copies the frame's rectangles into the window's 32-bit pixels where the letterbox `box` is
// not the frame's own size, and returns the window rectangles written: as the frame pushed
// whole would leave them. `columns` keeps the frame column of each window column between calls.
std::vector<SDL_Rect> PushScaled(const SDL_Surface& frame, SDL_Surface& window, const SDL_Rect& box,
                                 const std::vector<SDL_Rect>& rects, std::vector<int>& columns);

class SdlRenderDevice final : public RenderDevice {
 public:
  // On the window of `video`, at the scale its size allows; with no video, offscreen on the
  // software renderer at `scale` (output pixels per pixel of the game's frame).
  explicit SdlRenderDevice(std::shared_ptr<SdlVideo> video, double scale = 1);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  int32_t AdapterCount() override;
  DisplayMode DesktopMode(int32_t adapter) override;
  std::vector<DisplayMode> EnumerateModes(int32_t adapter) override;
  bool CheckFormat(int32_t adapter, int32_t deviceType, int32_t format, bool windowed) override;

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
  // The image file drawn for `path` at `scale`: the one in the nearest folder of larger art
  // ("<S>x" beside it), else the largest there is, else the file itself; and that art's scale.
  static std::pair<std::string, double> ArtFor(const std::string& path, double scale);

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
  // An image and its copy on the renderer, remade after a reset. On a graphics card the
  // pixels stay in memory for that; in software the texture is itself pixels in memory that
  // no reset loses, so the file is read again only if the device is made anew.
  struct Image {
    int32_t id = 0;
    std::string path;
    std::optional<uint32_t> colorKey;
    int w = 0, h = 0;
    SDL_Surface* pixels = nullptr;
    SDL_Texture* texture = nullptr;
    bool unreadable = false;  // its art could not be read at this scale
    int64_t lastDrawn = 0;    // the present it was last set for
    // Its fully opaque pixels, a bit each, row by row: a copy of them hides what lies under.
    std::vector<uint64_t> opaque;
    int opaqueWords = 0;  // words a row
    bool allOpaque = false;
    bool OpaqueOver(int x, int y, int w, int h) const;
  };

  // One draw of the frame as the game asked for it, kept so any part of the frame can be
  // drawn again from it.
  struct DrawCall {
    enum class Kind : uint8_t { Clear, Copy, Geometry, Surface, Text };
    Kind kind = Kind::Clear;
    SDL_Rect bounds{};          // what it may touch, within the frame
    bool clipsExactly = true;   // drawn clipped, it puts the same pixels inside the clip
    uint64_t hash = 0;
    const Image* image = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color tint{};
    SDL_Rect from{}, to{};
    SDL_Vertex corners[4]{};
    FontId font = 0;
    std::string text;
  };
  void Record(DrawCall call);
  void Issue(const DrawCall& call, const SDL_Rect* clip);
  // Whether the call puts its own pixels on all of `area` whatever lies under them.
  bool Hides(const DrawCall& call, const SDL_Rect& area) const;
  // Brings the frame up to date from this frame's calls; false when nothing changed.
  bool BringUpToDate(std::vector<SDL_Rect>& rects);
  void RedrawWhole(SDL_Texture* target);
  std::vector<SDL_Rect> ChangedRects();
  bool DrawsThatCameOrWent(std::vector<SDL_Rect>& where);
  void UpdateCache();
  bool MakeFrameTexture(SDL_Texture*& texture);
  void CopyWhole(SDL_Texture* from, SDL_Texture* to);
  void GrowCache(size_t length);
  void SnapshotCache();
  void CompareWithWhole();
  void PushToWindow(const std::vector<SDL_Rect>& rects);
  void ForgetFrame();

  bool offscreen() const { return video_ == nullptr; }
  SDL_Rect wholeFrame() const { return SDL_Rect{0, 0, frameW_, frameH_}; }
  int cellsX() const { return (frameW_ + cell_ - 1) / cell_; }
  int cellsY() const { return (frameH_ + cell_ - 1) / cell_; }
  // Takes the scale a window's new size asks for: the frame, the art and the fonts anew.
  void SetScale(double scale);
  bool WindowWantsOtherScale();
  TTF_Font* OpenFont(const std::string& path, int32_t pointSize);
  // The frame is drawn by SDL's software renderer on frame_ (offscreen, or for a window).
  bool inSoftware() const { return renderer_ != nullptr && software_; }
  bool HasDisplays();
  SDL_Surface* LoadPixels(const std::string& path, std::optional<uint32_t> colorKey);
  bool Upload(Image& image);
  bool Realize(Image& image);
  void ForgetIdleArt();
  bool UploadAll();
  void DropTextures();
  void MakeCanvas();
  int32_t AddImage(std::map<int32_t, Image>& images, const std::string& path, std::optional<uint32_t> colorKey);
  void DropImage(std::map<int32_t, Image>& images, int32_t id);
  bool Fail(std::string text);

  std::shared_ptr<SdlVideo> video_;
  // The frame the software renderer draws into, offscreen and on a window without a graphics
  // card alike; a window is sent only the rectangles that changed.
  SDL_Surface* frame_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // On a window drawn in software: a renderer of the window's own, drawing nothing, kept for
  // its logical size, which maps the pointer to the frame's pixels as the frame is scaled.
  SDL_Renderer* pointerMap_ = nullptr;
  // Window only: the frame is drawn at 640 x 480 and scaled to the window once, so a large
  // display costs one scaled copy instead of every layer's fill at full size.
  SDL_Texture* canvas_ = nullptr;
  std::map<int32_t, Image> textures_;
  std::map<int32_t, Image> surfaces_;
  struct Font {
    std::string path;
    int32_t pointSize = 0;
    TTF_Font* font = nullptr;
  };
  std::map<int32_t, Font> fonts_;
  double scale_ = 1;
  int frameW_ = kScreenWidth, frameH_ = kScreenHeight;
  int cell_ = 16;  // the side of a change cell in output pixels
  int64_t presents_ = 0;
  int32_t nextId_ = 1;
  const Image* current_ = nullptr;  // the texture set for the next quads
  bool blend_ = false;
  bool software_ = false;
  bool ttfStarted_ = false;
  std::string error_;

  Redraw redraw_ = Redraw::Changed;
  std::vector<DrawCall> calls_, lastCalls_;  // this frame's and the frame on screen
  std::vector<uint64_t> cells_, lastCells_;  // a hash of the calls touching each cell
  std::vector<uint8_t> pending_;             // which cells are hashed this frame, while hashing
  // For each call seen lately, by its hash: which cells of those it touches it hides
  // (0 not yet known, 1 no, 2 yes). Most calls come back unchanged frame after frame.
  std::unordered_map<uint64_t, std::vector<uint8_t>> hidesCells_;
  // While finding the draws in only one of two frames (kept to spare the allocations).
  std::vector<uint64_t> hashesNow_, hashesBefore_, onlyNow_, onlyBefore_;
  std::vector<bool> aloneNow_, aloneBefore_;
  bool frameKnown_ = false;  // the frame on screen is lastCalls_ drawn
  bool windowKnown_ = false; // the window shows the frame on screen
  int windowW_ = 0, windowH_ = 0;
  std::vector<int> columns_;  // the frame column each window column of the letterbox shows
  // The calls at the bottom of the frame that have not changed for a while, drawn once.
  SDL_Texture* cache_ = nullptr;
  size_t cacheLen_ = 0;
  uint64_t cacheHash_ = 0;
  size_t steadyLen_ = 0;    // the least prefix unchanged over the frames counted
  int32_t steadyFrames_ = 0;
  int64_t cacheAge_ = 0;    // frames since the cache was last made again
  // A copy of the cache as it was made after it last broke: the calls below where it broke.
  SDL_Texture* base_ = nullptr;
  size_t baseLen_ = 0;
  uint64_t baseHash_ = 0;
  bool checkDrawing_ = false;
  bool expectSame_ = false;  // the game marked nothing changed for the frame being drawn
  void NoteUnexpectedChange();
  SDL_Texture* whole_ = nullptr;  // the check's frame, drawn whole
  int64_t framesChecked_ = 0, framesDiffering_ = 0;
  std::string firstDifference_;
  int64_t framesPresented_ = 0, pixelsRedrawn_ = 0;
};

}  // namespace flumox
