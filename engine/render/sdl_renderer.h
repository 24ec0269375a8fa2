#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

/// Renderer over SDL2's renderer, drawing into a window or, headless, into a surface in memory.
/// It owns the SDL textures it makes for engine textures: a texture that dies first has its copy freed at
/// once, and a renderer that dies first frees every copy and detaches itself from the textures.
/// Render targets hold premultiplied colour, which is what straight-alpha blending into them produces; they
/// are drawn with a premultiplied blend where the backend has one, else from a straight-alpha copy read
/// back from the target, so half-transparent pixels keep their colour either way.
/// A software backend blends a picture faded or tinted by its vertices' colour several times slower than a
/// plain one, so there a picture drawn in one colour is drawn plainly from a copy with the colour multiplied
/// in, kept while the texture lives.
class SdlRenderer final : public Renderer, public TextureDeviceOwner {
public:
    /// A renderer for the window, accelerated when SDL can; null with a log line on failure. The game draws
    /// a picture of `picturePixels` (its window size); each frame is shown scaled to fit the window's
    /// drawable area, centred between black bars, and drawn at the shown size when that is larger, so that
    /// it stays sharp on high-density displays and in a maximised window.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, const Size& picturePixels);
    /// A software renderer into a memory surface of the size in pixels; needs no display and no SDL_Init.
    static std::unique_ptr<SdlRenderer> createHeadless(int widthPixels, int heightPixels);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Size getOutputSize() const override;
    void beginFrame(Color4B clearColor) override;
    void endFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    void pushClipRect(const Rect& windowRect) override;
    void popClipRect() override;
    void pushTarget(Texture* target, bool clear, Color4B clearColor) override;
    void popTarget() override;
    RefPtr<Image> readPixels() override;

    void releaseDeviceCopy(Texture& texture) override;

    /// Number of engine textures with an SDL copy held by this renderer.
    std::size_t getDeviceCopyCount() const { return deviceCopies_.size(); }
    /// Number of engine textures with a copy in one colour held by this renderer.
    std::size_t getTintedCopyCount() const { return tintedCopies_.size(); }

private:
    /// Where drawing goes (the window, or a render target) and its clip stack in SDL pixels, y down.
    struct Output {
        RefPtr<Texture> target;
        std::vector<PixelRect> clips;
    };

    /// A texture's pixels times one colour, and the texture's pixels they were made from.
    struct TintedCopy {
        SDL_Texture* handle = nullptr;
        std::vector<unsigned char> source;
        std::size_t sourceVersion = 0;
        Color4B colour{};
        bool painted = false;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, const Size& picture);

    PixelRect outputPixels() const;
    bool fitCanvasToWindow();
    void releaseCanvas();
    void presentCanvas();
    RefPtr<Image> readCanvasPixels();
    SDL_Texture* deviceTextureFor(Texture& texture);
    SDL_Texture* createDeviceTexture(Texture& texture);
    void upload(Texture& texture, SDL_Texture* handle, const PixelRect& area);
    /// Clears the target to the colour, stored premultiplied as everything drawn into it is.
    void clearDeviceTarget(Texture& target, SDL_Texture* handle, Color4B color);
    /// The straight-alpha copy of a render target to draw it from, refreshed when the target has changed.
    SDL_Texture* straightCopyFor(Texture& target, SDL_Texture* targetHandle);
    /// Reads the bound output's premultiplied pixels into the buffer as straight alpha.
    bool readStraightPixels(const PixelRect& area, unsigned char* pixels);
    void bindCurrentOutput();
    void applyCanvasScale();
    void applyClip();
    Texture& whiteTexture();
    // Filling pixels costs a window the most, so it fills only the part of a picture that can show and
    // copies opaque pictures without blending. The headless renderer steps through whole rectangles, which
    // a cut one or another blend path would shift by a fraction of a pixel, and keeps its pictures exact.
    bool savesFilling() const { return window_ != nullptr; }
    bool blendsPremultiplied(SDL_Texture* handle);
    void fillSdlVertices(const Vertex* vertices, int vertexCount, bool colourOnly, bool premultiplied);
    /// Whether the vertices draw a picture (not a render target) in one colour other than plain white on a
    /// software backend.
    bool drawsTinted(const Texture& texture, const Vertex* vertices, int vertexCount) const;
    /// The texture's copy in the colour, made or brought up to date; null when it cannot be.
    SDL_Texture* tintedCopyFor(Texture& texture, Color4B colour);
    bool refreshTintedSource(Texture& texture, TintedCopy& copy);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    Size picture_;                   ///< the game's window size, window pixels (window renderers only)
    SDL_Texture* canvas_ = nullptr;  ///< where a window renderer's frames are drawn before they are shown
    int canvasWidth_ = 0;            ///< the canvas in device pixels
    int canvasHeight_ = 0;
    std::vector<Output> outputs_;
    std::unordered_map<Texture*, SDL_Texture*> deviceCopies_;
    /// Straight-alpha copies of render targets that have been drawn from, and whether each is up to date.
    struct StraightCopy {
        SDL_Texture* handle = nullptr;
        bool current = false;
    };
    std::unordered_map<Texture*, StraightCopy> straightCopies_;
    std::unordered_map<Texture*, TintedCopy> tintedCopies_;
    bool software_ = false;  ///< SDL's software backend, which blends a faded picture slowly
    std::vector<unsigned char> readBuffer_;
    std::vector<SDL_Vertex> sdlVertices_;
    RefPtr<Texture> white_;
    enum class Support { Unknown, Yes, No };
    Support premultipliedBlending_ = Support::Unknown;  ///< asked of the backend at the first target drawn
};

}  // namespace engine
