#pragma once

#include <jni.h>

#include <string>

/// Text between the game (UTF-8) and Java (UTF-16). Converted through UTF-16 rather than JNI's modified
/// UTF-8, so characters beyond the Basic Multilingual Plane and malformed bytes cannot upset the VM.
class JniString final {
public:
    JniString() = delete;

    /// A new local Java string of the text; malformed UTF-8 becomes U+FFFD. Null when Java is out of memory.
    static jstring toJava(JNIEnv* env, const std::string& text);
    /// The Java string as UTF-8; "" for null, unpaired surrogates become U+FFFD.
    static std::string toUtf8(JNIEnv* env, jstring text);

    /// UTF-8 to UTF-16; every malformed sequence becomes one U+FFFD.
    static std::u16string utf8ToUtf16(const std::string& text);
    /// UTF-16 to UTF-8; every unpaired surrogate becomes U+FFFD.
    static std::string utf16ToUtf8(const std::u16string& text);
};
