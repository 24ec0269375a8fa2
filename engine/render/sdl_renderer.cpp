/*
 * Draws batches of textured triangles through an SDL renderer bound to a window or to a memory
 * surface. A stack of outputs holds the bound target and its own clip rectangles; its last entry
 * decides where drawing lands, and the bottom entry stands for the window, the canvas or the
 * surface. Textures are mirrored on the device, keyed by address, and brought up to date when
 * drawn. Where SDL's own blending or tinting is not used directly, a draw goes through a
 * straight-alpha or tinted copy of the texture. A frame runs from beginFrame, which fits the
 * canvas and binds it, to endFrame, which shows it.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/letterbox.h"
#include "engine/render/quad.h"

namespace engine {
namespace {

constexpr char kSubsystem[] = "RENDER";
// Names a byte order, R, G, B, A in memory whatever the machine's endianness, so Image data can be
// handed to SDL and read back without swapping channels.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_RGBA32;
constexpr int kWhiteSidePixels = 4;
constexpr Uint8 kFullAlpha = 255;
// Opaque white leaves a picture as it is.
constexpr Color4B kPlainColour{};
// At this opacity or less a drawing moves no pixel by more than a level, however it is blended.
constexpr Uint8 kUnseenAlpha = 1;
constexpr float kSmallestSpan = 1e-6f;  // window pixels; keeps a flat shape's texture spread finite

// Indexed by the value of BlendMode, so the entries must stay in the order of that enum; kModes
// below has the same rule.
constexpr SDL_BlendMode kSdlBlendModes[] = {
    SDL_BLENDMODE_BLEND,  // BlendMode::Alpha: straight alpha
    SDL_BLENDMODE_ADD,    // BlendMode::Additive
};

SDL_BlendMode sdlBlendMode(BlendMode blend) {
    return kSdlBlendModes[static_cast<int>(blend)];
}

// The same two blends for a source whose colour is already multiplied by its alpha (a render target).
SDL_BlendMode premultipliedBlendMode(BlendMode blend) {
    // Composed once, on first use. Alpha adds the source as it is to the destination times (1 -
    // source alpha). Additive adds the colours and leaves the destination's alpha as it was, which
    // is why a target's channel can end up larger than its alpha.
    static const SDL_BlendMode kModes[] = {
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                   SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                   SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD),
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD),
    };
    return kModes[static_cast<int>(blend)];
}

// An opaque picture drawn at full opacity replaces what is under it, as blending it would.
SDL_BlendMode blendModeFor(const Texture& source, const Vertex* vertices, int vertexCount, BlendMode blend,
                           bool premultiplied, bool copiesOpaque) {
    // Comes first because a render target holds premultiplied colour, for which neither the plain
    // copy nor the straight-alpha modes below give the right mix.
    if (premultiplied) return premultipliedBlendMode(blend);
    const bool fullOpacity = std::all_of(vertices, vertices + vertexCount,
                                         [](const Vertex& v) { return v.color.a == kFullAlpha; });
    // With source alpha 255, blending gives source * 1 + destination * 0, so a plain copy gives
    // the same pixels. One vertex at alpha 254 is enough to fall back to blending, since the fade
    // needs what lies underneath.
    if (copiesOpaque && blend == BlendMode::Alpha && source.isOpaque() && fullOpacity)
        return SDL_BLENDMODE_NONE;
    return sdlBlendMode(blend);
}

SDL_Rect toSdlRect(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Rectangles that do not meet give a width or height of 0 and not a negative one: {0, 0, 100, 100}
// with {150, 20, 50, 50} gives {150, 20, 0, 50}. drawTriangles relies on this to recognise an
// empty clip.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int minX = std::max(a.x, b.x);
    const int minY = std::max(a.y, b.y);
    const int maxX = std::min(a.x + a.width, b.x + b.width);
    const int maxY = std::min(a.y + a.height, b.y + b.height);
    return {minX, minY, std::max(0, maxX - minX), std::max(0, maxY - minY)};
}

// SDL keeps a single last-error text, so call this straight after the failing call, before another
// SDL call can replace it.
std::string sdlProblem(const std::string& what) {
    return what + " (" + SDL_GetError() + ")";
}

// Channel times alpha, both 0..255, rounded.
Uint8 premultipliedChannel(Uint8 channel, Uint8 alpha) {
    // Adding 127 before the division rounds to the nearest level: 200 at alpha 128 is 25727 / 255
    // = 100. Alpha 255 returns the channel unchanged.
    return static_cast<Uint8>((channel * alpha + 127) / 255);
}

// A row of RGBA pixels times the colour, channel by channel, rounded down as SDL's own modulation does.
void tintRow(const unsigned char* from, unsigned char* to, int widthPixels, Color4B colour) {
    const unsigned factors[Image::kBytesPerPixel] = {colour.r, colour.g, colour.b, colour.a};
    for (int x = 0; x < widthPixels; ++x) {
        for (int c = 0; c < Image::kBytesPerPixel; ++c) {
            const int i = x * Image::kBytesPerPixel + c;
            // Alpha is scaled like the colour channels, so a faded tint ends up in the pixel's own
            // alpha. For example 199 * 128 / 255 is 99, where rounding to nearest would give 100.
            to[i] = static_cast<unsigned char>(from[i] * factors[c] / 255u);
        }
    }
}

// Premultiplied RGBA pixels back to straight alpha, in place; a transparent pixel stays all zero.
void unpremultiply(unsigned char* pixels, std::size_t count) {
    // Expects tightly packed rows, as it walks the pixels as one run of count * 4 bytes.
    for (unsigned char* p = pixels; p != pixels + count * Image::kBytesPerPixel; p += Image::kBytesPerPixel) {
        const int alpha = p[3];
        if (alpha == 255) continue;
        for (int c = 0; c < 3; ++c) {
            // Undoes the multiplication with rounding: 50 at alpha 128 becomes (12750 + 64) / 128
            // = 100. The limit of 255 matters for additive drawing, which raises colour without
            // raising alpha: 200 at alpha 100 would come out as 510. Alpha 0 is handled apart to
            // avoid dividing by zero.
            p[c] =
                alpha == 0 ? 0 : static_cast<unsigned char>(std::min(255, (p[c] * 255 + alpha / 2) / alpha));
        }
    }
}

}  // namespace

// Tries an accelerated renderer, then SDL's software one, both with support for texture targets,
// which the canvas and pushTarget depend on. Returns null when neither can be made. The window
// stays the caller's: the destructor destroys the renderer and not the window.
std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, const Size& picturePixels) {
    if (window == nullptr) {
        Log::error(kSubsystem, "no window to draw into");
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        Log::warning(kSubsystem, sdlProblem("no accelerated renderer, drawing in software"));
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer == nullptr) {
        Log::error(kSubsystem, sdlProblem("cannot create a renderer for the window"));
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        const bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        Log::info(kSubsystem, std::string("the window is drawn by SDL's ") + info.name + " renderer" +
                                  (accelerated ? "" : ", in software"));
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, window, nullptr, picturePixels));
}

// Draws into a memory surface with SDL's software renderer; the picture size is the surface size,
// so there is no scaling and no canvas. The new SdlRenderer takes over both the surface and its
// renderer, and on failure the surface is freed here.
std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > Image::kMaxSidePixels ||
        heightPixels > Image::kMaxSidePixels) {
        Log::error(kSubsystem,
                   "bad headless size " + std::to_string(widthPixels) + " x " + std::to_string(heightPixels));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, kTextureFormat);
    SDL_Renderer* renderer = surface == nullptr ? nullptr : SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::error(kSubsystem, sdlProblem("cannot create the headless renderer"));
        // Reached with a null surface too when its creation failed, which SDL_FreeSurface accepts.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(
        renderer, nullptr, surface, Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels))));
}

// Takes ownership of the renderer and, when headless, of the surface. outputs_ starts with one
// entry without a target, the bottom of the stack; the other methods read outputs_.back() without
// asking whether it exists.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface,
                         const Size& picture)
    : renderer_(renderer), window_(window), surface_(surface), picture_(picture), outputs_(1) {
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, it counts as not software, and drawsTinted then leaves
    // tinting to SDL.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    // Detach first, so that a target released below does not call back into a half-destroyed renderer.
    for (auto& [texture, handle] : deviceCopies_) {
        // Textures go before SDL_DestroyRenderer, which frees those still belonging to the
        // renderer and would leave the handles in these maps dangling.
        SDL_DestroyTexture(handle);
        texture->detachDeviceOwner();
    }
    deviceCopies_.clear();
    for (auto& [texture, copy] : straightCopies_) SDL_DestroyTexture(copy.handle);
    straightCopies_.clear();
    for (auto& [texture, copy] : tintedCopies_) SDL_DestroyTexture(copy.handle);
    tintedCopies_.clear();
    outputs_.clear();
    releaseCanvas();
    SDL_DestroyRenderer(renderer_);
    // The headless renderer draws into this memory, so the surface must outlive it; for a window
    // the pointer is null.
    SDL_FreeSurface(surface_);
}

// The size of the current output in the units callers draw in. A canvas reports the game's size
// and not its own: a 1440 x 960 canvas for a 960 x 640 picture still gives 960 x 640, and SDL's
// scale makes up the difference.
PixelRect SdlRenderer::outputPixels() const {
    const Texture* target = outputs_.back().target.get();
    if (target != nullptr) return {0, 0, target->getPixelsWide(), target->getPixelsHigh()};
    if (canvas_ != nullptr) {
        return {0, 0, static_cast<int>(std::lround(picture_.width)),
                static_cast<int>(std::lround(picture_.height))};
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {0, 0, width, height};
}

Size SdlRenderer::getOutputSize() const {
    const PixelRect pixels = outputPixels();
    return Size(static_cast<float>(pixels.width), static_cast<float>(pixels.height));
}

// Puts the state back to one output without clips before drawing starts, so an unbalanced push in
// one frame does not leak into the next. The canvas is fitted before binding because fitting may
// destroy the old canvas and leaves the window itself bound.
void SdlRenderer::beginFrame(Color4B clearColor) {
    if (outputs_.size() > 1 || !outputs_.front().clips.empty()) {
        Log::warning(kSubsystem, "the last frame left targets or clip rectangles pushed; dropping them");
    }
    outputs_.resize(1);
    outputs_.front().clips.clear();
    // Without a canvas the frame goes straight to the window, unscaled.
    if (window_ != nullptr) fitCanvasToWindow();
    bindCurrentOutput();
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    if (window_ != nullptr) {
        presentCanvas();
    } else {
        SDL_RenderFlush(renderer_);
    }
}

// Checks the call, drops what cannot be seen, picks the texture to sample and hands the triangles
// to SDL. The order matters: the tinted source is taken before the upload, and the straight copy
// is refreshed before the vertices and blend mode are set. With no indices, SDL takes the vertices
// in order, three to a triangle.
void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend) {
    if (vertices == nullptr || vertexCount <= 0 || (indices == nullptr && indexCount > 0) ||
        indexCount % 3 != 0) {
        Log::warning(kSubsystem, "bad triangles: " + std::to_string(vertexCount) + " vertices, " +
                                     std::to_string(indexCount) + " indices");
        return;
    }
    // Sampling a texture while it is the bound target has no defined result, so such a draw is
    // refused.
    if (texture != nullptr && texture == outputs_.back().target.get()) {
        Log::warning(kSubsystem, "a render target cannot be drawn into itself");
        return;
    }
    // Kept on the screen to be touched rather than seen: drawing it would only let rounding show it.
    if (std::all_of(vertices, vertices + vertexCount,
                    [](const Vertex& v) { return v.color.a <= kUnseenAlpha; }))
        return;
    const std::vector<PixelRect>& clips = outputs_.back().clips;
    if (!clips.empty() && clips.back().isEmpty()) return;  // SDL reads an empty clip as no clip at all
    // Declared at this level because vertices may point into it until the end of the call.
    QuadGeometry trimmed;
    const QuadTrim trim =
        savesFilling() && texture != nullptr
            ? trimToVisibleArea(*texture, vertices, vertexCount, indices, indexCount, trimmed)
            : QuadTrim::Unchanged;
    if (trim == QuadTrim::Invisible) return;
    // The counts are left as they are: a trimmed quad has the same four corners and six indices as
    // the quad that came in.
    if (trim == QuadTrim::Trimmed) {
        vertices = trimmed.vertices;
        indices = QuadGeometry::kIndices;
    }
    // Colour alone is drawn with a white texture: SDL's software path ignores the blend mode otherwise.
    Texture& source = texture == nullptr ? whiteTexture() : *texture;
    const bool tints = drawsTinted(source, vertices, vertexCount);
    // Before the device copy is made, whose upload lets a picture file's own pixels go.
    if (tints) refreshTintedSource(source, tintedCopies_[&source]);
    SDL_Texture* handle = deviceTextureFor(source);
    // Target pixels are premultiplied: straight alpha blended over a transparent target leaves
    // colour times alpha, so 200 at alpha 128 is stored as about 100. Blending that as straight
    // alpha would apply the alpha twice and darken soft edges, hence the premultiplied mode or the
    // straight copy.
    const bool fromTarget = handle != nullptr && texture != nullptr && texture->isRenderTarget();
    const bool premultiplied = fromTarget && blendsPremultiplied(handle);
    if (fromTarget && !premultiplied) handle = straightCopyFor(*texture, handle);
    if (handle == nullptr) return;
    // This draw changes the bound target, so a straight copy made of it earlier is out of date.
    // The early returns above change nothing in the target and leave the copy current.
    if (Texture* output = outputs_.back().target.get()) {
        const auto copy = straightCopies_.find(output);
        if (copy != straightCopies_.end()) copy->second.current = false;
    }
    fillSdlVertices(vertices, vertexCount, texture == nullptr, premultiplied);
    if (tints) {
        if (SDL_Texture* tinted = tintedCopyFor(source, vertices[0].color)) {
            handle = tinted;
            // The tint is already in the copy's pixels, so the vertices turn white to keep it from
            // being applied twice. When no tinted copy can be had, the vertices keep their colour
            // and the plain device copy is drawn.
            for (SDL_Vertex& v : sdlVertices_) v.color = {kFullAlpha, kFullAlpha, kFullAlpha, kFullAlpha};
        }
    }
    // Judged by the caller's vertices and not by the whitened sdlVertices_, so a tint with alpha
    // 128 is still blended.
    SDL_SetTextureBlendMode(
        handle, blendModeFor(source, vertices, vertexCount, blend, premultiplied, savesFilling()));
    if (SDL_RenderGeometry(renderer_, handle, sdlVertices_.data(), vertexCount,
                           indexCount > 0 ? indices : nullptr, indexCount) != 0) {
        Log::warning(kSubsystem, sdlProblem("cannot draw the triangles"));
    }
}

// A backend that blends premultiplied colour draws a render target as it is; SDL's software one cannot and
// draws from a straight-alpha copy read back each time the target changed.
bool SdlRenderer::blendsPremultiplied(SDL_Texture* handle) {
    // Probed once, on the first target drawn, and remembered for this renderer.
    // SDL_SetTextureBlendMode fails for a composed mode the backend lacks; when it succeeds,
    // drawTriangles sets the mode the draw really needs afterwards.
    if (premultipliedBlending_ == Support::Unknown) {
        premultipliedBlending_ =
            SDL_SetTextureBlendMode(handle, premultipliedBlendMode(BlendMode::Alpha)) == 0 ? Support::Yes
                                                                                           : Support::No;
    }
    return premultipliedBlending_ == Support::Yes;
}

// Converts the vertices into sdlVertices_, a buffer reused from draw to draw. Needs at least one
// vertex, which drawTriangles has checked.
void SdlRenderer::fillSdlVertices(const Vertex* vertices, int vertexCount, bool colourOnly,
                                  bool premultiplied) {
    float minX = vertices[0].position.x;
    float minY = vertices[0].position.y;
    float maxX = minX;
    float maxY = minY;
    for (int i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, vertices[i].position.x);
        maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y);
        maxY = std::max(maxY, vertices[i].position.y);
    }
    // For a shape with no width the numerators below are 0, so the floor gives coordinate 0 where
    // 0 / 0 would give NaN.
    const float spanX = std::max(maxX - minX, kSmallestSpan);
    const float spanY = std::max(maxY - minY, kSmallestSpan);
    // Window space is y up; SDL's is y down, flipped here and nowhere else.
    const float outputHeight = static_cast<float>(outputPixels().height);
    sdlVertices_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // The white texture is spread over the shape, since a rectangle sampling one point draws nothing.
        const SDL_FPoint texCoord =
            colourOnly ? SDL_FPoint{(v.position.x - minX) / spanX, (maxY - v.position.y) / spanY}
                       : SDL_FPoint{v.texCoord.x, v.texCoord.y};
        // A premultiplied texel is tinted and faded by the colour times its own alpha.
        const Color4B color = premultiplied ? Color4B{premultipliedChannel(v.color.r, v.color.a),
                                                      premultipliedChannel(v.color.g, v.color.a),
                                                      premultipliedChannel(v.color.b, v.color.a), v.color.a}
                                            : v.color;
        // In an output 640 pixels high, y = 100 becomes 540. The height is in window pixels even
        // on a larger canvas, as SDL's scale is applied after this flip.
        sdlVertices_[static_cast<std::size_t>(i)] = {
            {v.position.x, outputHeight - v.position.y}, {color.r, color.g, color.b, color.a}, texCoord};
    }
}

// Rounds the edges and not the size, so two rectangles sharing an edge meet without gap or
// overlap: x from 10.4 to 20.6 becomes 10 to 21. The y axis is flipped as for vertices: in a
// height of 640, y from 100 to 300 becomes rows 340 to 540.
void SdlRenderer::pushClipRect(const Rect& windowRect) {
    const PixelRect output = outputPixels();
    const int left = static_cast<int>(std::lround(windowRect.getMinX()));
    const int right = static_cast<int>(std::lround(windowRect.getMaxX()));
    const int top = output.height - static_cast<int>(std::lround(windowRect.getMaxY()));
    const int bottom = output.height - static_cast<int>(std::lround(windowRect.getMinY()));
    std::vector<PixelRect>& clips = outputs_.back().clips;
    const PixelRect limit = clips.empty() ? output : clips.back();
    // The intersection with the limit so far is stored, so the last entry alone is the whole limit
    // and popping it restores the previous one. An empty result is pushed too, to keep pushes and
    // pops paired.
    clips.push_back(intersect(limit, {left, top, right - left, bottom - top}));
    applyClip();
}

void SdlRenderer::popClipRect() {
    std::vector<PixelRect>& clips = outputs_.back().clips;
    if (clips.empty()) {
        Log::warning(kSubsystem, "popClipRect without a pushed clip rectangle");
        return;
    }
    clips.pop_back();
    applyClip();
}

// The target gets its own empty clip list, so clips pushed outside do not limit drawing inside it;
// they apply again after popTarget. Its device copy is made first, because bindCurrentOutput looks
// the target up in deviceCopies_.
void SdlRenderer::pushTarget(Texture* target, bool clear, Color4B clearColor) {
    if (target == nullptr || !target->isRenderTarget()) {
        // Keep drawing where it went, so that the matching popTarget stays balanced.
        Log::warning(kSubsystem, "pushTarget needs a texture made with Texture::createRenderTarget");
        outputs_.push_back(outputs_.back());
        return;
    }
    SDL_Texture* handle = deviceTextureFor(*target);
    if (handle == nullptr) {
        // Repeats the current output, so drawing carries on there and the matching popTarget takes
        // off this entry and not the caller's.
        outputs_.push_back(outputs_.back());
        return;
    }
    outputs_.push_back({target, {}});
    bindCurrentOutput();
    if (clear) clearDeviceTarget(*target, handle, clearColor);
}

void SdlRenderer::popTarget() {
    // The bottom entry stays in place, since the rest of the class reads outputs_.back()
    // unconditionally.
    if (outputs_.size() <= 1) {
        Log::warning(kSubsystem, "popTarget without a pushed target");
        return;
    }
    outputs_.pop_back();
    bindCurrentOutput();
}

// The canvas follows the window: at least the game's own size, and the size it is shown at when larger.
// A window of exactly the game's size is drawn straight into, since a canvas would only add a copy.
bool SdlRenderer::fitCanvasToWindow() {
    int drawableWidth = 0;
    int drawableHeight = 0;
    // The drawable size is asked with the window bound, since SDL reports the size of whichever
    // target is bound.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight);
    const int gameWidth = static_cast<int>(std::lround(picture_.width));
    const int gameHeight = static_cast<int>(std::lround(picture_.height));
    if (drawableWidth == gameWidth && drawableHeight == gameHeight) {
        releaseCanvas();
        return true;
    }
    const Letterbox shown(picture_,
                          Size(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)));
    // A picture of 960 x 640 shown at scale 1.5 gets a canvas of 1440 x 960. Shown at 0.5, it
    // keeps a 960 x 640 canvas, which is shrunk when presented.
    const float scale = std::max(1.0f, shown.getScale());
    const int width = std::max(1, static_cast<int>(std::lround(picture_.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(picture_.height * scale)));
    if (canvas_ != nullptr && width == canvasWidth_ && height == canvasHeight_) return true;
    releaseCanvas();
    canvas_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (canvas_ == nullptr) {
        Log::error(kSubsystem, sdlProblem("cannot create the window's canvas"));
        canvasWidth_ = canvasHeight_ = 0;
        return false;
    }
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
    // presentCanvas copies the canvas over the window as it is, so alpha left in it does not let
    // the black background through.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    canvasWidth_ = width;
    canvasHeight_ = height;
    return true;
}

void SdlRenderer::releaseCanvas() {
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    canvasWidth_ = canvasHeight_ = 0;
}

// Without a canvas the frame is already in the window's back buffer. Otherwise the window is
// cleared to black, which shows as bars where the picture does not reach, and the canvas is
// stretched into the letterbox. The clip is lifted so that none left over cuts the copy.
void SdlRenderer::presentCanvas() {
    if (canvas_ == nullptr) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight);
    const Rect box =
        Letterbox(picture_, Size(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)))
            .getBox();
    const SDL_FRect where{box.origin.x, box.origin.y, box.size.width, box.size.height};
    SDL_RenderCopyF(renderer_, canvas_, nullptr, &where);
    SDL_RenderPresent(renderer_);
}

// A canvas larger than the game's size is sampled down to it, so pictures keep the game's own size.
RefPtr<Image> SdlRenderer::readCanvasPixels() {
    const PixelRect output = outputPixels();
    RefPtr<Image> image(Image::create());
    if (!image->initEmpty(output.width, output.height)) return image;
    std::vector<unsigned char> canvas(static_cast<std::size_t>(canvasWidth_) * canvasHeight_ *
                                      Image::kBytesPerPixel);
    // The scale is set to 1 so that the read covers the canvas's own pixels, and it is put back
    // before the result is looked at, on failure too.
    SDL_RenderSetScale(renderer_, 1, 1);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, kTextureFormat, canvas.data(),
                                          canvasWidth_ * Image::kBytesPerPixel);
    applyCanvasScale();
    if (read != 0) {
        Log::warning(kSubsystem, sdlProblem("cannot read the pixels back"));
        return image;
    }
    unsigned char* out = image->getData();
    for (int y = 0; y < output.height; ++y) {
        // Takes the canvas row under the centre of the output row, with no averaging. With 1280
        // canvas rows for 640 output rows, row 0 reads 1 * 1280 / 1280 = 1 and row 639 reads 1279.
        // Columns work the same way.
        const int fromY = std::min(canvasHeight_ - 1, (2 * y + 1) * canvasHeight_ / (2 * output.height));
        for (int x = 0; x < output.width; ++x) {
            const int fromX = std::min(canvasWidth_ - 1, (2 * x + 1) * canvasWidth_ / (2 * output.width));
            const unsigned char* from =
                canvas.data() +
                (static_cast<std::size_t>(fromY) * canvasWidth_ + fromX) * Image::kBytesPerPixel;
            std::copy(from, from + Image::kBytesPerPixel, out);
            out += Image::kBytesPerPixel;
        }
    }
    return image;
}

// Targets are converted back to straight alpha, a canvas is sampled down, and a window or surface
// is read as it is. The image is returned even when the read fails; it is then set up again with
// initEmpty, so no half-read pixels remain.
RefPtr<Image> SdlRenderer::readPixels() {
    if (outputs_.back().target == nullptr && canvas_ != nullptr) return readCanvasPixels();
    const PixelRect output = outputPixels();
    RefPtr<Image> image(Image::create());
    if (!image->initEmpty(output.width, output.height)) return image;
    if (outputs_.back().target) {
        if (!readStraightPixels(output, image->getData())) image->initEmpty(output.width, output.height);
        return image;
    }
    // SDL's rows already run from the top, which is how images are stored.
    if (SDL_RenderReadPixels(renderer_, nullptr, kTextureFormat, image->getData(),
                             output.width * Image::kBytesPerPixel) != 0) {
        Log::warning(kSubsystem, sdlProblem("cannot read the pixels back"));
        image->initEmpty(output.width, output.height);
    }
    return image;
}

// Reads from whatever target is bound, so callers bind theirs first. Rows are written without
// padding, as unpremultiply needs.
bool SdlRenderer::readStraightPixels(const PixelRect& area, unsigned char* pixels) {
    const SDL_Rect rect = toSdlRect(area);
    if (SDL_RenderReadPixels(renderer_, &rect, kTextureFormat, pixels, area.width * Image::kBytesPerPixel) !=
        0) {
        Log::warning(kSubsystem, sdlProblem("cannot read the pixels back"));
        return false;
    }
    unpremultiply(pixels, static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    return true;
}

// Returns a straight-alpha copy of the target, reading it back if it was drawn into or cleared
// since. The copy is made anew when the target's size changed. Null means that no copy could be
// created.
SDL_Texture* SdlRenderer::straightCopyFor(Texture& target, SDL_Texture* targetHandle) {
    StraightCopy& copy = straightCopies_[&target];
    const int width = target.getPixelsWide();
    const int height = target.getPixelsHigh();
    if (copy.handle != nullptr) {
        int copyWidth = 0;
        int copyHeight = 0;
        SDL_QueryTexture(copy.handle, nullptr, nullptr, &copyWidth, &copyHeight);
        if (copyWidth != width || copyHeight != height) {
            SDL_DestroyTexture(copy.handle);
            copy = StraightCopy{};
        }
    }
    if (copy.handle == nullptr) {
        copy.handle = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
        if (copy.handle == nullptr) {
            Log::warning(kSubsystem, sdlProblem("cannot create the copy of a render target to draw from"));
            straightCopies_.erase(&target);
            return nullptr;
        }
        SDL_SetTextureScaleMode(copy.handle, SDL_ScaleModeLinear);
    }
    // Saves the slow read back when one target is drawn several times without changing.
    if (copy.current) return copy.handle;
    readBuffer_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       Image::kBytesPerPixel);
    SDL_SetRenderTarget(renderer_, targetHandle);
    const bool read = readStraightPixels({0, 0, width, height}, readBuffer_.data());
    // The read bound the target being copied, so the output being drawn into is bound again before
    // the read's result is checked.
    bindCurrentOutput();
    if (!read ||
        SDL_UpdateTexture(copy.handle, nullptr, readBuffer_.data(), width * Image::kBytesPerPixel) != 0) {
        Log::warning(kSubsystem, sdlProblem("cannot refresh the copy of a render target"));
        // current stays false, so the next draw tries the refresh again.
        return copy.handle;
    }
    copy.current = true;
    return copy.handle;
}

// True when the software renderer is to draw an ordinary texture with one colour, other than plain
// white, on its vertices. Differing vertex colours cannot be baked into one copy, and render
// targets change too often on their own path, so both are left to SDL.
bool SdlRenderer::drawsTinted(const Texture& texture, const Vertex* vertices, int vertexCount) const {
    if (!software_ || texture.isRenderTarget()) return false;
    const Color4B colour = vertices[0].color;
    if (colour == kPlainColour) return false;
    return std::all_of(vertices + 1, vertices + vertexCount,
                       [colour](const Vertex& v) { return v.color == colour; });
}

// Returns the texture multiplied by the colour, repainted when the colour or the source pixels
// changed. A texture has one such copy, so alternating two colours repaints it at each switch. No
// size check is needed: drawTriangles calls deviceTextureFor first, which drops this copy when the
// size changed.
SDL_Texture* SdlRenderer::tintedCopyFor(Texture& texture, Color4B colour) {
    TintedCopy& copy = tintedCopies_[&texture];
    const int width = texture.getPixelsWide();
    const int height = texture.getPixelsHigh();
    if (copy.handle == nullptr) {
        // A streaming texture, because it is painted through SDL_LockTexture below.
        copy.handle =
            SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (copy.handle == nullptr) {
            Log::warning(kSubsystem, sdlProblem("cannot create the tinted copy of a texture"));
            tintedCopies_.erase(&texture);
            return nullptr;
        }
        SDL_SetTextureScaleMode(copy.handle, SDL_ScaleModeLinear);
    }
    if (!refreshTintedSource(texture, copy)) return nullptr;
    if (copy.painted && copy.colour == colour) return copy.handle;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy.handle, nullptr, &pixels, &pitch) != 0) {
        Log::warning(kSubsystem, sdlProblem("cannot paint the tinted copy of a texture"));
        return nullptr;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * Image::kBytesPerPixel;
    for (int row = 0; row < height; ++row) {
        // Rows are stepped by SDL's pitch on the device side, which may be larger than the packed
        // rowBytes of the source. Locked memory is for writing and need not hold the old pixels,
        // so whole rows are repainted.
        tintRow(copy.source.data() + row * rowBytes, static_cast<unsigned char*>(pixels) + row * pitch, width,
                colour);
    }
    SDL_UnlockTexture(copy.handle);
    copy.colour = colour;
    copy.painted = true;
    return copy.handle;
}

// The copy keeps the texture's pixels itself, since a picture file's texture lets its own go once they are
// on the device.
bool SdlRenderer::refreshTintedSource(Texture& texture, TintedCopy& copy) {
    // Makes sure the copy holds the pixels of the texture's present version. False means that no
    // pixels could be had, and the caller draws without the copy.
    if (!copy.source.empty() && copy.sourceVersion == texture.getContentVersion()) return true;
    // Asked before pixelsForUpload, which may bring the pixels back in and so hide whether the
    // texture held them.
    const bool held = texture.getPixels() != nullptr;
    const unsigned char* pixels = texture.pixelsForUpload();
    if (pixels == nullptr) return false;
    copy.source.assign(pixels, pixels + static_cast<std::size_t>(texture.getPixelsWide()) *
                                            static_cast<std::size_t>(texture.getPixelsHigh()) *
                                            Image::kBytesPerPixel);
    // Read again from its file for the copy alone: the texture need not keep them twice.
    if (!held) texture.dropPixelsIfReloadable();
    copy.sourceVersion = texture.getContentVersion();
    // The painted pixels come from the older source, so even the same colour has to be painted
    // again.
    copy.painted = false;
    return true;
}

// Drops whatever this renderer made for the texture. The maps are keyed by address, so an entry
// left behind after the texture is gone could be found by another texture created at the same
// place.
void SdlRenderer::releaseDeviceCopy(Texture& texture) {
    const auto tinted = tintedCopies_.find(&texture);
    if (tinted != tintedCopies_.end()) {
        SDL_DestroyTexture(tinted->second.handle);
        tintedCopies_.erase(tinted);
    }
    const auto straight = straightCopies_.find(&texture);
    if (straight != straightCopies_.end()) {
        SDL_DestroyTexture(straight->second.handle);
        straightCopies_.erase(straight);
    }
    const auto found = deviceCopies_.find(&texture);
    if (found == deviceCopies_.end()) return;
    SDL_DestroyTexture(found->second);
    deviceCopies_.erase(found);
}

SDL_Texture* SdlRenderer::deviceTextureFor(Texture& texture) {
    // Registers this renderer with the texture as the owner of its device copy; the destructor
    // undoes it with detachDeviceOwner.
    texture.attachDeviceOwner(*this);
    auto found = deviceCopies_.find(&texture);
    if (found != deviceCopies_.end()) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(found->second, nullptr, nullptr, &width, &height);
        if (width != texture.getPixelsWide() || height != texture.getPixelsHigh()) {
            releaseDeviceCopy(texture);
            // The release erased the entry, so the iterator is no longer valid and is reset to
            // mean not found.
            found = deviceCopies_.end();
        }
    }
    const bool fresh = found == deviceCopies_.end();
    SDL_Texture* handle = fresh ? createDeviceTexture(texture) : found->second;
    if (handle == nullptr) return nullptr;
    // Taken for a fresh copy too, whose full upload covers it, so the same area is not sent again
    // at the next draw. When no handle could be made, the return above leaves it untaken.
    const PixelRect dirty = texture.takeDirtyRect();
    const PixelRect whole{0, 0, texture.getPixelsWide(), texture.getPixelsHigh()};
    upload(texture, handle, fresh ? whole : dirty);
    return handle;
}

SDL_Texture* SdlRenderer::createDeviceTexture(Texture& texture) {
    const int access = texture.isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* handle = SDL_CreateTexture(renderer_, kTextureFormat, access, texture.getPixelsWide(),
                                            texture.getPixelsHigh());
    if (handle == nullptr) {
        Log::warning(kSubsystem,
                     sdlProblem("cannot create a texture of " + std::to_string(texture.getPixelsWide()) +
                                " x " + std::to_string(texture.getPixelsHigh()) + " pixels"));
        return nullptr;
    }
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    deviceCopies_[&texture] = handle;
    if (texture.isRenderTarget()) {
        // A new target's memory is undefined on most devices; it starts transparent.
        clearDeviceTarget(texture, handle, Color4B{0, 0, 0, 0});
        // Clearing left the new target bound; drawing has to go on in the current output.
        bindCurrentOutput();
    }
    return handle;
}

void SdlRenderer::upload(Texture& texture, SDL_Texture* handle, const PixelRect& area) {
    if (area.isEmpty()) return;
    const unsigned char* pixels = texture.pixelsForUpload();
    if (pixels == nullptr) return;
    const int pitch = texture.getPixelsWide() * Image::kBytesPerPixel;
    const SDL_Rect rect = toSdlRect(area);
    // The area's first pixel inside the full image: in a texture 256 wide, x = 10, y = 20 lies at
    // 20 * 1024 + 40 = 20520 bytes. The pitch stays that of the full image, so SDL steps over the
    // pixels outside the area.
    const unsigned char* first = pixels + static_cast<std::ptrdiff_t>(area.y) * pitch +
                                 static_cast<std::ptrdiff_t>(area.x) * Image::kBytesPerPixel;
    if (SDL_UpdateTexture(handle, &rect, first, pitch) != 0) {
        Log::warning(kSubsystem, sdlProblem("cannot upload texture pixels"));
        return;
    }
    texture.recordUpload(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) *
                         Image::kBytesPerPixel);
    const PixelRect whole{0, 0, texture.getPixelsWide(), texture.getPixelsHigh()};
    // After a partial upload the pixels are kept; they may go once a single upload has sent the
    // full image.
    if (area == whole) texture.dropPixelsIfReloadable();
}

// Fills the target with the colour premultiplied, as target pixels are stored, and marks its
// straight copy out of date. It leaves the target bound: pushTarget wants that,
// createDeviceTexture binds the current output again.
void SdlRenderer::clearDeviceTarget(Texture& target, SDL_Texture* handle, Color4B color) {
    SDL_SetRenderTarget(renderer_, handle);
    SDL_SetRenderDrawColor(renderer_, premultipliedChannel(color.r, color.a),
                           premultipliedChannel(color.g, color.a), premultipliedChannel(color.b, color.a),
                           color.a);
    SDL_RenderClear(renderer_);
    const auto copy = straightCopies_.find(&target);
    if (copy != straightCopies_.end()) copy->second.current = false;
}

// Makes SDL's state match the last entry of outputs_. A null canvas_ binds the window or the
// headless surface. The clip is set last because SDL multiplies a clip rectangle by the scale in
// force when it is set.
void SdlRenderer::bindCurrentOutput() {
    Texture* target = outputs_.back().target.get();
    const auto found = target == nullptr ? deviceCopies_.end() : deviceCopies_.find(target);
    if (found != deviceCopies_.end()) {
        SDL_SetRenderTarget(renderer_, found->second);
    } else {
        SDL_SetRenderTarget(renderer_, canvas_);
        applyCanvasScale();
    }
    applyClip();
}

// Binding a target resets SDL's scale; the canvas draws the game's window pixels at its own size.
void SdlRenderer::applyCanvasScale() {
    if (canvas_ == nullptr) return;
    // A 1440 x 960 canvas for a 960 x 640 picture gives 1.5 both ways, so callers keep using the
    // game's pixels.
    SDL_RenderSetScale(renderer_, static_cast<float>(canvasWidth_) / picture_.width,
                       static_cast<float>(canvasHeight_) / picture_.height);
}

// Made on first use and kept for the life of the renderer. Its texels are alike, so filtering
// gives white wherever it is sampled and the vertex colour comes through unchanged.
Texture& SdlRenderer::whiteTexture() {
    if (!white_) {
        const RefPtr<Image> image = Image::createHeld();
        image->initEmpty(kWhiteSidePixels, kWhiteSidePixels);
        std::fill(image->getData(), image->getData() + image->getDataLen(), 255);
        white_ = Texture::createHeldWithImage(*image);
    }
    return *white_;
}

void SdlRenderer::applyClip() {
    const std::vector<PixelRect>& clips = outputs_.back().clips;
    // A null rectangle switches clipping off. An empty one is handed on as it is, and
    // drawTriangles returns before drawing under it.
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect = toSdlRect(clips.back());
    SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace engine
