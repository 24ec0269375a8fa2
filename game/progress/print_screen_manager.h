#pragma once

#include <string>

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

    PrintScreenManager(const PrintScreenManager&) = delete;
    PrintScreenManager& operator=(const PrintScreenManager&) = delete;

    /// Captures the screen into the picture, cleared first and made again when the window size changed;
    /// allows one save or e-mail of it. Null without a picture.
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

    engine::RefPtr<engine::RenderTexture> renderTexture;
    bool saving = false;
    int saveMode = kSaveToAlbum;
};
