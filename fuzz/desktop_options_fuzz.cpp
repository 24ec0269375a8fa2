/*
 * Cuts the input into arguments at newlines, hands them to the option parser and traps when the
 * outcome breaks a rule checked here, which stops the process so that libFuzzer reports the input;
 * a refusal with a message is a normal outcome.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/desktop_options.h"
#include "fuzz/fuzz_support.h"

// Any command line, one argument a line. Options that parse hold values inside the ranges the program
// can use; a refused line always says why.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    const std::string input = fuzz_support::text(bytes, size);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    // The bound is inclusive so that the text after the last newline counts even when empty: "a\n"
    // gives "a" and "", and empty input gives one empty argument.
    for (std::size_t end = input.find('\n'); start <= input.size(); end = input.find('\n', start)) {
        if (end == std::string::npos) end = input.size();
        arguments.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::string error;
    const auto options = desktop::parseDesktopOptions(arguments, &error);
    if (!options) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const engine::Size& window = options->windowPixels;
    if (window.width < 1 || window.height < 1 || window.width > desktop::kMaxWindowSidePixels ||
        window.height > desktop::kMaxWindowSidePixels)
        __builtin_trap();
    if (options->safeTopPixels < 0 || options->safeTopPixels > desktop::kMaxWindowSidePixels)
        __builtin_trap();
    if (options->bannerHeightPixels &&
        (*options->bannerHeightPixels < 0 || *options->bannerHeightPixels > desktop::kMaxBannerHeightPixels))
        __builtin_trap();
    // A headless run without a script may be accepted only when help is asked for.
    if (options->headless && options->scriptFile.empty() && !options->showHelp) __builtin_trap();
    return 0;
}
