/*
 * Runs the JNI bridge against a real Java VM started inside the test program, in both directions.
 * On the way out, text goes through JniHostHelper to a Java test double, which logs the calls and
 * gives the answers set for it. On the way back, Java calls exported native functions, whose
 * effects are seen after the next frame step. The VM is shared by the whole process, so SetUp
 * clears the double and the kept VM output before each test. TearDown then fails a test that
 * leaves a Java exception pending or made checked JNI print a warning.
 */
#include "game/host/jni/jni_host_helper.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <org_brimlowe_engine_ADBannerManager.h>
#include <org_brimlowe_engine_ADInterstialManager.h>
#include <org_brimlowe_engine_ADRewardVideoManager.h>
#include <org_brimlowe_engine_APPListManager.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_call.h"
#include "game/framework/data_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/sound_manager.h"
#include "game/host/host_callbacks.h"
#include "game/host/host_helper.h"
#include "game/host/jni/host_native_callbacks.h"
#include "game/host/jni/jni_string.h"
#include "game/web/app_manager.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

// The Java side loads "brimlowe_host_test", which this program carries built in: its native methods are then
// looked up among this program's exported symbols, by the names JNI's rule gives them.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_brimlowe_host_test(JavaVM*, void*) {
    // A library built into the program has the library's name added to its JNI_OnLoad, and must
    // report at least JNI 1.8, the version that brought such libraries.
    return JNI_VERSION_1_8;
}

// The VM keeps allocations of its own until the process ends; the leak checker of sanitized builds is told.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}

namespace {

constexpr const char* kDriverClass = "org/brimlowe/engine/HostCallbackDriver";
constexpr const char* kHelperClass = "org/brimlowe/engine/HostHelper";

// What the VM prints (checked JNI's warnings among it), kept for the tests to read.
std::mutex vmOutputMutex;
std::string vmOutput;

// The VM may print from threads of its own, hence the lock. A message is cut off after 2047
// characters, while the length returned is that of the whole message.
extern "C" jint JNICALL keepVmOutput(FILE*, const char* format, va_list arguments) {
    char line[2048];
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    const std::lock_guard<std::mutex> lock(vmOutputMutex);
    vmOutput += line;
    return length;
}

std::string takeVmOutput() {
    const std::lock_guard<std::mutex> lock(vmOutputMutex);
    return std::exchange(vmOutput, "");
}

// One VM a process, started on first use with checked JNI and the test double on its class path, and
// destroyed when the tests end, so that none of its threads outlives the program's own data.
JavaVM* startedVm = nullptr;

JavaVM* testVm() {
    // Initialised once, by the first caller. A failed start leaves a null pointer, which later
    // calls return without trying again.
    static JavaVM* vm = [] {
        // The options point into these strings, so they are kept as locals that outlive the
        // JNI_CreateJavaVM call.
        std::string classPath = std::string("-Djava.class.path=") + BRIMLOWE_HOST_JAVA_CLASSES;
        std::string checked = "-Xcheck:jni";
        std::string printer = "vfprintf";
        JavaVMOption options[3] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = checked.data();
        options[2].optionString = printer.data();
        options[2].extraInfo = reinterpret_cast<void*>(&keepVmOutput);
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = 3;
        arguments.options = options;
        // An option the VM does not know makes the start fail instead of being dropped silently,
        // so the tests cannot run without checked JNI.
        arguments.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        void* env = nullptr;
        startedVm = JNI_CreateJavaVM(&created, &env, &arguments) == JNI_OK ? created : nullptr;
        return startedVm;
    }();
    return vm;
}

class VmEnvironment final : public ::testing::Environment {
public:
    void TearDown() override {
        if (startedVm != nullptr) startedVm->DestroyJavaVM();
        startedVm = nullptr;
    }
};

// GoogleTest takes ownership of the environment and runs its TearDown after the last test.
// Registering it from a global's initialiser needs no main function here, and the variable exists
// for that alone.
[[maybe_unused]] ::testing::Environment* const vmEnvironment =
    ::testing::AddGlobalTestEnvironment(new VmEnvironment);

class JniHostHelperTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_NE(testVm(), nullptr) << "no JVM";
        // GetEnv succeeds only on a thread attached to the VM. The thread that created the VM is
        // attached from the start.
        ASSERT_EQ(testVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        callJava(kHelperClass, "clear", "()V");
        takeVmOutput();
    }
    void TearDown() override {
        // A test may have installed the helper, which is a member of this fixture, so the pointer
        // is withdrawn before the helper is destroyed.
        HostHelper::setInstance(nullptr);
        EXPECT_FALSE(env->ExceptionCheck());
        const std::string output = takeVmOutput();
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        GameTest::TearDown();
    }

    // Calls a static method of the test double with text arguments; its text answer, "" for none.
    std::string callJava(const char* className, const char* name, const char* signature,
                         const std::vector<const char*>& arguments = {}) {
        jclass type = env->FindClass(className);
        jmethodID method = env->GetStaticMethodID(type, name, signature);
        std::vector<jvalue> values(arguments.size());
        std::vector<jstring> strings;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            // A null argument is passed on as Java null and not as empty text.
            strings.push_back(arguments[i] != nullptr ? JniString::toJava(env, arguments[i]) : nullptr);
            values[i].l = strings.back();
        }
        jstring result = nullptr;
        // The return type is the last part of a JNI signature, so a final V means void. Any other
        // signature is taken to return an object, here a string.
        if (std::string(signature).back() == 'V') {
            env->CallStaticVoidMethodA(type, method, values.data());
        } else {
            result = static_cast<jstring>(env->CallStaticObjectMethodA(type, method, values.data()));
        }
        std::string answer;
        if (env->ExceptionCheck()) {
            // Printing the exception also clears it, so the JNI calls after this are allowed again
            // and TearDown does not report it a second time.
            env->ExceptionDescribe();
            ADD_FAILURE() << "Java threw in " << name;
        } else {
            answer = JniString::toUtf8(env, result);
        }
        // The test thread does not return to Java after these calls, so local references would
        // pile up if they were not deleted here.
        env->DeleteLocalRef(result);
        for (jstring text : strings) env->DeleteLocalRef(text);
        env->DeleteLocalRef(type);
        return answer;
    }
    std::string takeJavaCalls() { return callJava(kHelperClass, "takeCalls", "()Ljava/lang/String;"); }
    void setJavaAnswer(const char* method, const char* answer) {
        callJava(kHelperClass, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", {method, answer});
    }
    void fireFromJava(const char* callback, const char* argument = "", bool ownThread = false) {
        callJava(kDriverClass, "loadGame", "()V");
        callJava(kDriverClass, ownThread ? "fireOnOwnThread" : "fire",
                 "(Ljava/lang/String;Ljava/lang/String;)V", {callback, argument});
    }

    JNIEnv* env = nullptr;
    // Members are initialised before SetUp runs, so the first test to need the VM starts it here.
    JniHostHelper helper{testVm()};
};

// C++ to Java -----------------------------------------------------------------------------------------------

TEST_F(JniHostHelperTest, CallsStaticMethodsWithAndWithoutAnAnswer) {
    setJavaAnswer("getBannerHeight", "50");
    // An empty text means that the method was called and gave no text, while std::nullopt means
    // that no call was made.
    EXPECT_EQ(helper.callStaticMethod("showBanner", "()V", {}), "");
    EXPECT_EQ(helper.callStaticMethod("getBannerHeight", "()Ljava/lang/String;", {}), "50");
    EXPECT_EQ(helper.callStaticMethod("setBannerY", "(Ljava/lang/String;)V", {"80"}), "");
    EXPECT_EQ(helper.callStaticMethod("getSDPictures", "()Ljava/lang/String;", {}), "") << "a null answer";
    EXPECT_EQ(takeJavaCalls(), "showBanner\ngetBannerHeight\nsetBannerY 80\ngetSDPictures");
}

TEST_F(JniHostHelperTest, ThePhotoMethodsReachTheHostByTheGamesOwnSignatures) {
    const std::string path = "/sdcard/Pictures/Brimlowe/photo_\u00e9t\u00e9.png";
    setJavaAnswer("getSDPictures", path.c_str());
    HostHelper::setInstance(&helper);
    EXPECT_EQ(HostHelper::call(kHostGetSDPictures), path);
    EXPECT_EQ(HostHelper::call(kHostSavePrintScreen), "");
    EXPECT_EQ(HostHelper::call(kHostSendEmailPrintScreen), "");
    HostHelper::setInstance(nullptr);
    EXPECT_EQ(takeJavaCalls(), "getSDPictures\nsavePrintScreen\nsendEmailPrintScreen");
}

TEST_F(JniHostHelperTest, AMissingMethodOrClassIsSkippedWithTheJavaErrorCleared) {
    // Looking up a missing method leaves a NoSuchMethodError pending, and JNI forbids most calls
    // while an exception is pending, so it has to be cleared before the helper returns.
    EXPECT_EQ(helper.callStaticMethod("onMore", "()V", {}), std::nullopt);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(helper.callStaticMethod("showBanner", "(Ljava/lang/String;)V", {"x"}), std::nullopt)
        << "found by name and signature together";
    JniHostHelper elsewhere(testVm(), "org/brimlowe/engine/NoSuchHelper");
    EXPECT_EQ(elsewhere.callStaticMethod("showBanner", "()V", {}), std::nullopt);
    EXPECT_FALSE(env->ExceptionCheck());

    EXPECT_EQ(helper.callStaticMethod("hideBanner", "()V", {}), "") << "the next call still works";
    EXPECT_EQ(takeJavaCalls(), "hideBanner");
}

TEST_F(JniHostHelperTest, SignaturesOtherThanTextInTextOrNothingOutAreRefused) {
    testing_support::LogCapture log;
    // These are turned away before Java is reached: an int parameter, a text parameter with no
    // argument given, and an int result. The empty log at the end confirms it.
    EXPECT_EQ(helper.callStaticMethod("showBanner", "(I)V", {}), std::nullopt);
    EXPECT_EQ(helper.callStaticMethod("setBannerY", "(Ljava/lang/String;)V", {}), std::nullopt);
    EXPECT_EQ(helper.callStaticMethod("showBanner", "()I", {}), std::nullopt);
    EXPECT_TRUE(log.containsAll({"HOST", "setBannerY", "0 arguments"}));
    EXPECT_EQ(takeJavaCalls(), "");
}

TEST_F(JniHostHelperTest, AHostMethodThatThrowsCountsAsCalledAndTheGameCarriesOn) {
    testing_support::LogCapture log;
    // The double logs onCommon and throws from it, so the answer is that of a finished call
    // without text and not the std::nullopt of a method that was not found.
    EXPECT_EQ(helper.callStaticMethod("onCommon", "()V", {}), "");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.containsAll({"HOST", "onCommon", "threw"}));
    EXPECT_EQ(helper.callStaticMethod("showCommon", "()V", {}), "");
    EXPECT_EQ(takeJavaCalls(), "onCommon\nshowCommon");
}

TEST_F(JniHostHelperTest, TextCrossesBothWaysWhole) {
    const std::string link =
        "https://play.google.com/store?id=caf\xc3\xa9\xf0\x9f\x98\x80";  // é and an emoji
    EXPECT_EQ(helper.callStaticMethod("onApp", "(Ljava/lang/String;)V", {link}), "");
    // The number in brackets counts characters, with the emoji as one: 36 ASCII characters, the
    // accented letter and the emoji make 38.
    EXPECT_EQ(takeJavaCalls(), "onApp " + link + " [38]");

    EXPECT_EQ(helper.callStaticMethod("onApp", "(Ljava/lang/String;)V", {"a\xff\xc3"}), "");
    EXPECT_EQ(takeJavaCalls(), "onApp a\xef\xbf\xbd\xef\xbf\xbd [3]") << "malformed bytes arrive as U+FFFD";

    // Characters of four bytes are the hard case on the way back too, because the modified UTF-8
    // of JNI's own string functions writes them differently from standard UTF-8.
    setJavaAnswer("getLanguage", "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa 13");
    EXPECT_EQ(helper.callStaticMethod("getLanguage", "()Ljava/lang/String;", {}),
              "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa 13");
}

TEST_F(JniHostHelperTest, TheGameTalksToTheHostThroughIt) {
    HostHelper::setInstance(&helper);
    setJavaAnswer("getBannerHeight", "50");
    EXPECT_FLOAT_EQ(SDKManager::getBannerHeight(), 65);
    SDKManager::onMore();
    SDKManager::showSplash();
    SDKManager::onAllInit();
    // The double has no onMore method, so the helper skips that call and no line is logged.
    // showSplash leaves none either.
    EXPECT_EQ(takeJavaCalls(), "getBannerHeight\nonAllInit");
}

// Java to C++ -----------------------------------------------------------------------------------------------

// The declarations javac writes from the test double's classes (the org_brimlowe_engine_*.h headers) must
// agree with the game's, and the functions must be exported under the names JNI's rule gives them.
TEST_F(JniHostHelperTest, TheExportedCallbacksCarryTheirJniNames) {
    // Taking the addresses makes the build fail if a function is not declared or not defined, and
    // the text beside each is the name the VM looks up.
    const std::pair<const char*, void*> exported[] = {
        {"Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoClose",
         reinterpret_cast<void*>(&Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoClose)},
        {"Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoCloseComplete",
         reinterpret_cast<void*>(&Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoCloseComplete)},
        {"Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoSuccess",
         reinterpret_cast<void*>(&Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoSuccess)},
        {"Java_org_brimlowe_engine_ADRewardVideoManager_noNetwork",
         reinterpret_cast<void*>(&Java_org_brimlowe_engine_ADRewardVideoManager_noNetwork)},
        {"Java_org_brimlowe_engine_ADRewardVideoManager_isNetwork",
         reinterpret_cast<void*>(&Java_org_brimlowe_engine_ADRewardVideoManager_isNetwork)},
        {"Java_org_brimlowe_engine_ADInterstialManager_onInterstitialCloseComplete",
         reinterpret_cast<void*>(&Java_org_brimlowe_engine_ADInterstialManager_onInterstitialCloseComplete)},
        {"Java_org_brimlowe_engine_ADInterstialManager_onInterstitialSuccess",
         reinterpret_cast<void*>(&Java_org_brimlowe_engine_ADInterstialManager_onInterstitialSuccess)},
        {"Java_org_brimlowe_engine_ADBannerManager_onBannerSuccess",
         reinterpret_cast<void*>(&Java_org_brimlowe_engine_ADBannerManager_onBannerSuccess)},
        {"Java_org_brimlowe_engine_ADBannerManager_onBannerClose",
         reinterpret_cast<void*>(&Java_org_brimlowe_engine_ADBannerManager_onBannerClose)},
        {"Java_org_brimlowe_engine_APPListManager_setAppList",
         reinterpret_cast<void*>(&Java_org_brimlowe_engine_APPListManager_setAppList)},
    };
    // RTLD_DEFAULT searches the program's dynamic symbols, so a function that is linked in but not
    // exported would yield null here.
    for (const auto& [name, function] : exported) EXPECT_EQ(dlsym(RTLD_DEFAULT, name), function) << name;
}

TEST_F(JniHostHelperTest, JavaCallbacksArriveOnTheMainThreadAtTheNextFrame) {
    DataManager* data = DataManager::getInstance();
    fireFromJava("onInterstitialSuccess");
    // The first call comes on the test's own thread and this one from a thread started in Java.
    // Neither may act before the frame step.
    fireFromJava("setAppList", "com.a,com.b", true);
    EXPECT_FALSE(data->getInterstitialSuccess());
    EXPECT_TRUE(AppManager::getInstance()->getAppList().empty());

    step(kFrameSeconds);
    EXPECT_TRUE(data->getInterstitialSuccess());
    EXPECT_EQ(AppManager::getInstance()->getAppList(), (std::vector<std::string>{"com.a", "com.b"}));
}

TEST_F(JniHostHelperTest, ANullAppListFromJavaStoresNoPackages) {
    // An old list is stored first, so the empty one afterwards shows that the null from Java
    // replaced it.
    AppManager::getInstance()->setAppList({"com.old"});
    fireFromJava("setAppList", nullptr);
    step(kFrameSeconds);
    EXPECT_TRUE(AppManager::getInstance()->getAppList().empty());
}

TEST_F(JniHostHelperTest, EveryCallbackIsBoundFromJava) {
    std::vector<std::string> arrived;
    HostCallbacks::setArrivalObserver(
        [&arrived](const std::string& name, const std::string&) { arrived.push_back(name); });
    // The names are fired from threads other than the test's, yet the arrivals are expected in the
    // order of firing.
    for (const std::string& name : HostCallbacks::names()) fireFromJava(name.c_str(), "", true);
    step(kFrameSeconds);
    // The observer holds a reference to the local list, so it is removed before the test returns.
    HostCallbacks::setArrivalObserver(nullptr);
    EXPECT_EQ(arrived, HostCallbacks::names());
}

}  // namespace
