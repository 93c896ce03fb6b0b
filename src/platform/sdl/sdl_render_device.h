// The render device on SDL's renderer: on the game window, or offscreen into a 640 x 480 surface.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>

#include "platform/render_device.h"
#include "platform/sdl/sdl_video.h"

namespace flumox {

// The classic format number of an SDL pixel format, or 0 when the game has none for it.
int32_t GameFormat(Uint32 sdlFormat);

class SdlRenderDevice final : public RenderDevice {
 public:
  // On the window of `video`; with no video, offscreen on the software renderer.
  explicit SdlRenderDevice(std::shared_ptr<SdlVideo> video);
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
  // Offscreen: the frame in the surface. On a window: the back buffer, so call it before Present.
  bool SaveScreenshot(const std::string& path) override;

 private:
  // Pixels kept in memory and their copy on the renderer, remade after a reset.
  struct Image {
    SDL_Surface* pixels = nullptr;
    SDL_Texture* texture = nullptr;
  };

  bool offscreen() const { return video_ == nullptr; }
  bool HasDisplays();
  SDL_Surface* LoadPixels(const std::string& path);
  bool Upload(Image& image);
  bool UploadAll();
  void DropTextures();
  void MakeCanvas();
  int32_t AddImage(std::map<int32_t, Image>& images, const std::string& path, std::optional<uint32_t> colorKey);
  void DropImage(std::map<int32_t, Image>& images, int32_t id);
  bool Fail(std::string text);

  std::shared_ptr<SdlVideo> video_;
  SDL_Surface* frame_ = nullptr;  // offscreen only: the frame the software renderer draws into
  SDL_Renderer* renderer_ = nullptr;
  // Window only: the frame is drawn at 640 x 480 and scaled to the window once, so a large
  // display costs one scaled copy instead of every layer's fill at full size.
  SDL_Texture* canvas_ = nullptr;
  std::map<int32_t, Image> textures_;
  std::map<int32_t, Image> surfaces_;
  std::map<int32_t, TTF_Font*> fonts_;
  int32_t nextId_ = 1;
  const Image* current_ = nullptr;  // the texture set for the next quads
  bool blend_ = false;
  bool ttfStarted_ = false;
  std::string error_;
};

}  // namespace flumox
