#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/io/user_default.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Any bytes as the store's file, most of them databases with damaged pages: the store opens it (checking
// it, copying out what still reads and moving it aside), or runs in memory. A file moved aside is kept
// byte for byte; a value set afterwards reads back, and after a reopen too when the store has a file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    fuzz_support::emptyScratchFolder();
    const std::filesystem::path path = fuzz_support::scratchFolder() / engine::UserDefault::kFileName;
    const std::string input = fuzz_support::text(bytes, size);
    std::ofstream(path, std::ios::binary) << input;

    engine::UserDefault& store = engine::UserDefault::getInstance();
    // Nothing else holds the file; a store that reads as locked would only make the fuzzer wait.
    store.setBusyTimeout(0);
    store.openAt(path.string());
    const std::filesystem::path aside = path.string() + ".corrupt-1";
    if (std::filesystem::exists(aside) && bytesOf(aside) != input) __builtin_trap();
    store.getIntegerForKey("trophy1_x");
    store.getStringForKey("language");
    store.setIntegerForKey("fuzz_check", 7);
    if (store.getIntegerForKey("fuzz_check") != 7) __builtin_trap();
    const bool persistent = store.isPersistent();
    store.close();
    if (persistent && store.getIntegerForKey("fuzz_check") != 7) __builtin_trap();
    store.reset();
    return 0;
}
