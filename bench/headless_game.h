#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"
#include "engine/render/renderer.h"
#include "game/shell/game_main.h"

namespace bench {

/// Builds the whole game headless, as the benchmarks measure it: the built resources, a fresh store in a
/// temporary folder named after `name` and this process, a recording audio backend, a window of `window`
/// pixels drawn by `renderer` (null draws nothing). Answers the audio backend, which the engine owns.
inline engine::RecordingAudioBackend* buildHeadlessGame(const std::string& name, const engine::Size& window,
                                                        std::unique_ptr<engine::Renderer> renderer) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("brimlowe-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::FileUtils::getInstance().setResourceRoot(BRIMLOWE_RESOURCE_DIR);
    engine::FileUtils::getInstance().setWritablePath(data.string());
    engine::UserDefault::getInstance().openAt((data / "UserDefault.sqlite").string());
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    engine::RecordingAudioBackend* audio = backend.get();
    engine::AudioEngine::getInstance().setBackend(std::move(backend));
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::GLView::createWithRenderer("bench", window, std::move(renderer)));
    GameMain::onRun();
    return audio;
}

}  // namespace bench
