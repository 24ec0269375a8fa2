#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace fuzz_support {

/// Drops every log line: a fuzzer logs on almost every input.
inline void silenceLog() {
    static const bool silenced = [] {
        engine::Log::setSink([](engine::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    static_cast<void>(silenced);
}

/// A headless director with a window of the default size, no renderer and an empty scene running, made
/// once for the fuzzer's run.
inline engine::Scene* headlessScene() {
    static engine::Scene* scene = [] {
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::createWithRenderer(
            "fuzz", engine::Size(engine::GLView::kDefaultWidthPixels, engine::GLView::kDefaultHeightPixels),
            nullptr));
        engine::Scene* made = engine::Scene::create();
        director->runWithScene(made);
        return made;
    }();
    return scene;
}

/// A folder of the fuzzer's own, in memory where the system offers it (files are written on every input),
/// made once, emptied on request.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const std::filesystem::path made = base / ("brimlowe-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

inline void emptyScratchFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

inline std::string text(const std::uint8_t* bytes, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

/// A reply of status 200 with the body to a request of the tag, as the HTTP client hands it over.
inline engine::RefPtr<engine::HttpResponse> replyOf(const std::string& tag, const std::vector<char>& body) {
    engine::RefPtr<engine::HttpRequest> request(engine::HttpRequest::create());
    request->setTag(tag);
    engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(request.get(), 200, body, ""));
    response->release();
    return response;
}

}  // namespace fuzz_support
