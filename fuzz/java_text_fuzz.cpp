#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/framework/data_manager.h"
#include "game/host/jni/jni_string.h"

namespace {

// Whether the text is well-formed UTF-8 that UTF-16 can carry: what every conversion must give.
bool isWellFormed(const std::string& text) {
    return JniString::utf16ToUtf8(JniString::utf8ToUtf16(text)) == text;
}

}  // namespace

// Text as it crosses the Java border both ways, and the installed-package list as the host sends it. The
// bytes are read once as UTF-8 and once as UTF-16 code units: every conversion gives well-formed text, a
// well-formed text comes back unchanged, and the list's pieces join back to the text they were cut from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    const std::string utf8 = fuzz_support::text(bytes, size);
    const std::u16string units = JniString::utf8ToUtf16(utf8);
    const std::string back = JniString::utf16ToUtf8(units);
    if (!isWellFormed(back)) __builtin_trap();
    if (JniString::utf8ToUtf16(back) != units) __builtin_trap();

    std::u16string javaText(size / 2, u'\0');
    for (std::size_t i = 0; i < javaText.size(); ++i)
        javaText[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    const std::string fromJava = JniString::utf16ToUtf8(javaText);
    if (!isWellFormed(fromJava)) __builtin_trap();
    if (JniString::utf8ToUtf16(fromJava).size() != javaText.size()) __builtin_trap();

    const std::vector<std::string> packages = DataManager::getStringVector(fromJava, ",");
    std::string joined;
    for (std::size_t i = 0; i < packages.size(); ++i) joined += (i == 0 ? "" : ",") + packages[i];
    // The split drops one separator at the very end.
    if (joined != fromJava && joined + "," != fromJava) __builtin_trap();
    return 0;
}
