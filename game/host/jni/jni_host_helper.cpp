/*
 * Carries a host call from C++ into Java. The signature is checked first, then the thread's JNI
 * environment is obtained, the class and method are looked up, the arguments become Java strings
 * and the call is made. Failure before the call gives nothing, while a Java exception during it
 * still gives "". No exception is left pending on return, because further JNI calls would not be
 * allowed.
 */
#include "game/host/jni/jni_host_helper.h"

#include <utility>

#include "engine/base/log.h"
#include "game/host/jni/jni_string.h"

namespace {

constexpr const char* kLog = "HOST";
constexpr const char* kJavaString = "Ljava/lang/String;";
constexpr const char* kVoid = "V";
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Deletes a local reference when it goes out of scope, so that a long-running native thread cannot fill
// its local reference table one host call at a time.
class LocalRef final {
public:
    // Takes over the reference, which may be null; the caller must not delete it as well.
    LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    ~LocalRef() {
        if (object_ != nullptr) env_->DeleteLocalRef(object_);
    }
    // Lets a vector of these grow: the source is emptied, so each reference is deleted once.
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), object_(std::exchange(other.object_, nullptr)) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef& operator=(LocalRef&&) = delete;
    jobject get() const { return object_; }

private:
    JNIEnv* env_;
    jobject object_;
};

// A failed lookup leaves a pending NoSuchMethodError or NoClassDefFoundError; the next JNI call would abort.
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JniHostHelper::JniHostHelper(JavaVM* vm, std::string className) : vm_(vm), className_(std::move(className)) {}

// Parses by position. For "(Ljava/lang/String;)V" the loop counts one argument and moves from 1 to
// 19, where the closing bracket stands; the rest, "V", means no text answer.
std::optional<JniHostHelper::SignatureShape> JniHostHelper::readSignature(const std::string& signature) {
    const std::string text = kJavaString;
    if (signature.empty() || signature.front() != '(') return std::nullopt;
    SignatureShape shape;
    std::size_t at = 1;
    while (signature.compare(at, text.size(), text) == 0) {
        ++shape.textArguments;
        at += text.size();
    }
    if (at >= signature.size() || signature[at] != ')') return std::nullopt;
    const std::string answer = signature.substr(at + 1);
    if (answer != kVoid && answer != text) return std::nullopt;
    shape.answersText = answer == text;
    return shape;
}

// A JNIEnv belongs to one thread, so it is asked for on each call and not stored.
JNIEnv* JniHostHelper::environment() const {
    if (vm_ == nullptr) return nullptr;
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, kJniVersion);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    // The engine's thread stays attached for the rest of its life once it has called the host.
    if (state == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) == JNI_OK)
        return static_cast<JNIEnv*>(env);
    return nullptr;
}

std::optional<std::string> JniHostHelper::callStaticMethod(const std::string& name,
                                                           const std::string& signature,
                                                           const std::vector<std::string>& arguments) {
    const auto shape = readSignature(signature);
    // The VM reads as many values as the signature names, so a shorter list would make it read
    // past the array.
    if (!shape || shape->textArguments != arguments.size()) {
        engine::Log::error(kLog, name + ": cannot call with signature " + signature + " and " +
                                     std::to_string(arguments.size()) + " arguments");
        return std::nullopt;
    }
    JNIEnv* env = environment();
    if (env == nullptr) return std::nullopt;

    const LocalRef helperClass(env, env->FindClass(className_.c_str()));
    if (helperClass.get() == nullptr) {
        clearedException(env);
        return std::nullopt;
    }
    const auto type = static_cast<jclass>(helperClass.get());
    const jmethodID method = env->GetStaticMethodID(type, name.c_str(), signature.c_str());
    if (method == nullptr) {
        clearedException(env);
        return std::nullopt;
    }

    // Owns the argument references until the function returns; the values array only borrows them,
    // so this must outlive the call.
    std::vector<LocalRef> strings;
    std::vector<jvalue> values(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        strings.emplace_back(env, JniString::toJava(env, arguments[i]));
        if (strings.back().get() == nullptr) {
            engine::Log::error(kLog, name + ": no memory for the argument");
            return std::nullopt;
        }
        values[i].l = strings.back().get();
    }

    std::string answer;
    if (shape->answersText) {
        const LocalRef result(env, env->CallStaticObjectMethodA(type, method, values.data()));
        // Reading the string makes JNI calls, which are not allowed while an exception is pending,
        // hence the check comes before the conversion.
        if (!env->ExceptionCheck()) answer = JniString::toUtf8(env, static_cast<jstring>(result.get()));
    } else {
        env->CallStaticVoidMethodA(type, method, values.data());
    }
    // Clears whatever either kind of call threw; the answer is still "" in that case.
    if (clearedException(env)) engine::Log::warning(kLog, name + ": the host threw; the game carries on");
    return answer;
}
