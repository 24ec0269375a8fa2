#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "game/base/singleton.h"

namespace engine {
class RenderTexture;
}  // namespace engine

/// The screen photo: captures the background, main and UI layers into a window-sized picture, writes it to
/// the file the host names and then asks the host to save it to the album or send it by e-mail.
class PrintScreenManager final : public Singleton<PrintScreenManager> {
public:
    /// What the host is asked to do with the written photo.
    static constexpr int kSaveToAlbum = 1;
    static constexpr int kSendByEmail = 2;
    /// Seconds between writing the file and telling the host.
    static constexpr double kHostCallDelaySeconds = 0.3;
    /// The file types the photo is written as, chosen by the path's extension (of any case): PNG, JPEG.
    static constexpr const char* kPhotoExtensions[] = {".png", ".jpg", ".jpeg"};
    /// What the photo starts as, opaque, so that it holds no clear pixel where nothing is drawn.
    static constexpr engine::Color4B kPhotoGround{255, 255, 255, 255};

    PrintScreenManager(const PrintScreenManager&) = delete;
    PrintScreenManager& operator=(const PrintScreenManager&) = delete;

    /// Captures the screen into the picture, made again when the window size changed: an opaque ground,
    /// the screen's backdrop where the banner's lift leaves the bottom of the window bare, then the layers;
    /// no pixel of it is clear. Allows one save or e-mail of it. Null without a picture.
    engine::RenderTexture* printScreen();
    /// Saves the captured picture to the album through the host, unless this capture was saved or sent.
    void savePrintScreen();
    /// Sends the captured picture by e-mail through the host once a grown-up has passed the check, unless
    /// this capture was saved or sent.
    void sendEmailPrintScreen();
    /// Writes the picture to the host's path and, once written, asks the host for `mode` 0.3 s later.
    void beginSavePrintScreen(int mode);
    /// Asks the host to save (kSaveToAlbum) or send (kSendByEmail) the written photo.
    static void savePrintScreening(int mode);

    /// Whether this capture has been saved or sent.
    bool getSaving() const { return saving; }
    engine::RenderTexture* getRenderTexture() const { return renderTexture.get(); }

    /// Whether the host's path is one the photo may be written to: absolute, without a NUL byte (which would
    /// cut the name short), ending in one of the photo extensions.
    static bool isPhotoPath(const std::string& path);

private:
    friend class Singleton<PrintScreenManager>;
    PrintScreenManager() = default;

    /// The picture at the window's size in whole pixels; made again when that size changed.
    engine::RenderTexture* windowSizedTexture();
    /// Draws the current screen's backdrop where it stands without the banner's lift, so that it fills the
    /// strip the lifted screen leaves at the bottom; nothing while the screen is not lifted.
    static void drawBackdropUnderLift(engine::RenderTexture* texture);
    /// Gives every pixel of the picture full opacity: soft edges blended over the opaque ground come out a
    /// step or two short of it.
    static void makeOpaque(engine::RenderTexture* texture);

    engine::RefPtr<engine::RenderTexture> renderTexture;
    bool saving = false;
    int saveMode = kSaveToAlbum;
};
