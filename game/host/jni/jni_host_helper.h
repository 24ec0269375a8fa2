#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "game/host/host_helper.h"

/// The host over JNI: each call looks the helper class and the static method up anew, calls it with Java
/// strings and releases every local reference it made. A missing class or method, a signature other than
/// text arguments with a text or no answer, and a Java exception are all cleared and skipped.
class JniHostHelper final : public HostHelper {
public:
    /// The host app's engine-library Java package, as JNI writes it.
    static constexpr const char* kHostPackage = "org/brimlowe/engine";
    /// The helper class whose static methods the game calls.
    static constexpr const char* kHostHelperClass = "org/brimlowe/engine/HostHelper";

    /// Talks to the helper class `className` in the VM (kept by its owner).
    explicit JniHostHelper(JavaVM* vm, std::string className = kHostHelperClass);

    std::optional<std::string> callStaticMethod(const std::string& name, const std::string& signature,
                                                const std::vector<std::string>& arguments) override;

    /// How many text arguments a supported signature takes and whether it answers text; nothing for any other
    /// signature.
    struct SignatureShape {
        std::size_t textArguments = 0;
        bool answersText = false;
    };
    static std::optional<SignatureShape> readSignature(const std::string& signature);

private:
    JNIEnv* environment() const;

    JavaVM* vm_ = nullptr;
    std::string className_;
};
