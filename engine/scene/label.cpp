/*
 * Turns a string into something a node can draw, in one of two ways chosen when the label is made.
 * A TrueType label has its font face render the whole text into one white texture, while a bitmap
 * label decodes the text and places one rectangle of a page picture per character. The create
 * functions store the text first, then open the font and lay out only if that worked. Setters that
 * change the text, box or alignment run the layout again, and drawing uses only its stored
 * results. Both kinds are tinted at draw time, so a colour change needs no new layout.
 */
#include "engine/scene/label.h"

#include <algorithm>
#include <iterator>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/quad.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/font_library.h"

namespace engine {
namespace {
constexpr int kReplacementCharacter = 0xFFFD;
// Fraction of the free width of the box that sits left of the lines.
const float kAlignmentShare[] = {0.0f, 0.5f, 1.0f};

// The part before the last slash, so "fonts/a.fnt" gives "fonts". A path without a slash gives an
// empty string, which pictureBeside takes as having no folder to look in.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Code points of UTF-8 text; a broken sequence gives one replacement character a byte.
std::vector<int> decodeUtf8(const std::string& text) {
    std::vector<int> codePoints;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // The length check also keeps the loop below from reading past the end when the text stops
        // in mid-sequence.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            codePoints.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For the bytes C3 A9 the length is 2, the
        // mask 0x1F leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        int codePoint = length == 1 ? lead : lead & (0x7F >> length);
        bool broken = false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            broken = broken || (next & 0xC0) != 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        codePoints.push_back(broken ? kReplacementCharacter : codePoint);
        // After a broken sequence only the lead byte is skipped, so a valid character starting
        // right behind it is still decoded.
        i += broken ? 1 : static_cast<std::size_t>(length);
    }
    return codePoints;
}

// The picture a page or font file names, beside the description first, then through the search paths.
Texture* pictureBeside(const std::string& folder, const std::string& file) {
    const std::string beside = folder.empty() ? std::string() : folder + "/" + file;
    if (!beside.empty() && FileUtils::getInstance().isFileExist(beside)) {
        return TextureCache::getInstance().addImage(beside);
    }
    return TextureCache::getInstance().addImage(file);
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment alignment) {
    Label* label = createAutoreleased<Label>();
    if (label == nullptr) return nullptr;
    label->text_ = text;
    label->dimensions_ = dimensions;
    label->alignment_ = alignment;
    // A font that cannot be opened still yields a label, logged and without a layout, so null here
    // means only that the label itself could not be made.
    if (label->openTrueType(fontFile, fontSize)) label->layOut();
    return label;
}

Label* Label::createWithBMFont(const std::string& text, const std::string& fntFile) {
    Label* label = createAutoreleased<Label>();
    if (label == nullptr) return nullptr;
    label->text_ = text;
    if (label->openBitmap(fntFile)) label->layOut();
    return label;
}

bool Label::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Label::~Label() = default;

bool Label::openTrueType(const std::string& fontFile, float fontSize) {
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    // Written as a negation so that NaN is refused too.
    if (!(fontSize > 0)) {
        Log::warning("LABEL [" + fontFile + "]", "font size " + std::to_string(fontSize) + " is not above 0");
        return false;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) {
        Log::warning("LABEL [" + fontFile + "]", "no such font in the search paths");
        return false;
    }
    std::string error;
    // The face is opened at a whole number of pixels, rounded to the nearest: 17.5 opens at 18.
    face_ = FontLibrary::getInstance().getBackend().openFont(path, static_cast<int>(fontSize + 0.5f), error);
    if (!face_) {
        Log::warning("LABEL [" + fontFile + "]", error);
        return false;
    }
    // Set only once the face exists, because renderText uses face_ without checking it.
    kind_ = Kind::TrueType;
    return true;
}

bool Label::openBitmap(const std::string& fntFile) {
    fontFile_ = fntFile;
    const std::string path = FileUtils::getInstance().fullPathForFilename(fntFile);
    if (path.empty()) {
        Log::warning("LABEL [" + fntFile + "]", "no such bitmap font in the search paths");
        return false;
    }
    bitmapFont_ = BitmapFont::parse(FileUtils::getInstance().getStringFromFile(path), fntFile);
    if (!bitmapFont_.isValid()) return false;
    for (const std::string& page : bitmapFont_.getPageFiles()) {
        Texture* texture = pictureBeside(folderOf(path), page);
        if (texture == nullptr) {
            Log::warning("LABEL [" + fntFile + "]",
                         "page \"" + page + "\" not found; showing the placeholder");
            // A missing page still takes its slot: glyphs refer to pages by index, so skipping one
            // would shift every later page.
            texture = TextureCache::getInstance().getPlaceholderTexture();
        }
        pages_.emplace_back(texture);
    }
    kind_ = Kind::Bitmap;
    return true;
}

void Label::setString(const std::string& text) {
    // Unchanged text returns early, which saves rendering it and making a texture again.
    if (text == text_) return;
    text_ = text;
    layOut();
}

void Label::setDimensions(float width, float height) {
    const Size dimensions(width, height);
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    layOut();
}

void Label::setAlignment(TextHAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layOut();
}

void Label::layOut() {
    if (kind_ == Kind::TrueType) layOutTrueType();
    if (kind_ == Kind::Bitmap) layOutBitmap();
}

// A box side of 0 or less takes the text's own size. The text block sits at the top of the box and
// is shifted across by the alignment's share of the free width: a 120 x 30 text centred in a 200 x
// 50 box starts at (40, 20), y up.
void Label::layOutTrueType() {
    texture_ = text_.empty() ? nullptr : renderText();
    const Size text = texture_ ? texture_->getContentSize() : Size();
    const Size box(dimensions_.width > 0 ? dimensions_.width : text.width,
                   dimensions_.height > 0 ? dimensions_.height : text.height);
    textOrigin_ = Vec2((box.width - text.width) * kAlignmentShare[static_cast<int>(alignment_)],
                       box.height - text.height);
    setContentSize(box);
}

RefPtr<Texture> Label::renderText() const {
    std::string error;
    // The box width doubles as the wrap width, and 0 leaves only the text's own line breaks. Lines
    // are aligned against each other here; layOutTrueType then places the block as a whole.
    const RefPtr<Image> image = face_->renderWhiteText(text_, dimensions_.width, alignment_, error);
    if (!image) {
        Log::warning("LABEL [" + fontFile_ + "]", error);
        return nullptr;
    }
    // Checked before the texture is made, so an overlong text leaves the label without a picture.
    if (image->getWidth() > Texture::kLargestSidePixels || image->getHeight() > Texture::kLargestSidePixels) {
        Log::warning("LABEL [" + fontFile_ + "]", "text of " + std::to_string(image->getWidth()) + " x " +
                                                      std::to_string(image->getHeight()) +
                                                      " pixels is larger than a texture may be; not shown");
        return nullptr;
    }
    return Texture::createWithImage(*image);
}

// Places glyphs from the text and font alone, without the box or alignment. Heights run upwards
// from the label's bottom: two lines of height 20 have their tops at 40 and 20, and a glyph 12
// high with a yOffset of 3 on the first line gets its origin at 40 - 3 - 12 = 25.
void Label::layOutBitmap() {
    glyphs_.clear();
    const std::vector<int> codePoints = decodeUtf8(text_);
    const float lineHeight = bitmapFont_.getLineHeight();
    // A line break at the end counts as one more, empty line.
    const auto lines = 1 + std::count(codePoints.begin(), codePoints.end(), '\n');
    const float height = text_.empty() ? 0 : static_cast<float>(lines) * lineHeight;
    float lineTop = height;
    float penX = 0;
    float widest = 0;
    int previous = -1;
    for (int codePoint : codePoints) {
        if (codePoint == '\n') {
            lineTop -= lineHeight;
            penX = 0;
            // -1 means no character before this one, so kerning never reaches across a line break.
            previous = -1;
            continue;
        }
        const BitmapGlyph* glyph = bitmapFont_.findGlyph(codePoint);
        // A character the font lacks takes no room and leaves `previous` alone, so its neighbours
        // are kerned as if adjacent.
        if (glyph == nullptr) continue;
        if (previous >= 0) penX += bitmapFont_.getKerning(previous, codePoint);
        const Vec2 origin(penX + glyph->xOffset, lineTop - glyph->yOffset - glyph->rect.size.height);
        glyphs_.push_back(
            PlacedGlyph{static_cast<std::size_t>(glyph->page), glyph->rect, origin, glyph->rect.size});
        penX += glyph->xAdvance;
        // The width follows the pen's advance, not the glyphs' right edges.
        widest = std::max(widest, penX);
        previous = codePoint;
    }
    setContentSize(Size(widest, height));
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    if (state.opacity == 0 || textColor_.a == 0) return;
    const Color4B color{
        multiplyChannel(textColor_.r, state.color.r), multiplyChannel(textColor_.g, state.color.g),
        multiplyChannel(textColor_.b, state.color.b), multiplyChannel(textColor_.a, state.opacity)};
    if (kind_ == Kind::TrueType) drawTrueType(renderer, state, color);
    if (kind_ == Kind::Bitmap) drawBitmap(renderer, state, color);
}

void Label::drawTrueType(Renderer& renderer, const DrawState& state, Color4B color) {
    // There is no texture when the text is empty or could not be rendered.
    if (!texture_) return;
    const Size size = texture_->getContentSize();
    drawTexturedQuad(renderer, texture_.get(), Rect(Vec2(), size), size,
                     state.nodeToWorld.after(AffineTransform::translation(textOrigin_.x, textOrigin_.y)),
                     color, BlendMode::Alpha);
}

// Gathers each page's glyphs into one draw call, since a call takes a single texture. A glyph
// whose page number matches no loaded page is never drawn.
void Label::drawBitmap(Renderer& renderer, const DrawState& state, Color4B color) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        vertices.clear();
        indices.clear();
        for (const PlacedGlyph& glyph : glyphs_) {
            if (glyph.page != page) continue;
            const QuadGeometry quad = makeTexturedQuad(
                pages_[page].get(), glyph.pictureRect, glyph.size,
                state.nodeToWorld.after(AffineTransform::translation(glyph.origin.x, glyph.origin.y)), color);
            // A quad's indices count from its own first vertex, so they are shifted by the
            // vertices already gathered.
            const int first = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), std::begin(quad.vertices), std::end(quad.vertices));
            for (int index : QuadGeometry::kIndices) indices.push_back(first + index);
        }
        if (vertices.empty()) continue;
        renderer.drawTriangles(pages_[page].get(), vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()), BlendMode::Alpha);
    }
}

}  // namespace engine
