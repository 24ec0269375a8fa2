#include "desktop/service_script_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "desktop/desktop_options.h"
#include "desktop/script_driver.h"
#include "desktop/stand_in_service.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/render/renderer.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"

namespace {

using desktop::ScriptDriver;

class ServiceScriptCommandsTest : public ::testing::Test {
protected:
    // The director and the HTTP client are shared by the whole process, so both are reset here and
    // again in TearDown, which keeps one test's scene or open requests out of the next.
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setOpenGLView(engine::GLView::createWithRenderer("test", engine::Size(720, 1280), nullptr));
        director->runWithScene(engine::Scene::create());
        engine::HttpClient::getInstance().reset();
        desktop::addServiceScriptCommands(driver);
    }
    void TearDown() override {
        engine::HttpClient::getInstance().reset();
        engine::Director::getInstance()->reset();
    }

    // Gives 0 when the script succeeds and 1 when a command fails. Messages pile up in errors,
    // which is not cleared between runs, so the tests search it for a phrase instead of comparing
    // it whole.
    int run(const std::string& script) { return driver.run(script, "test.script", errors); }

    ScriptDriver driver{[] { return 0; }};
    std::ostringstream errors;
};

TEST_F(ServiceScriptCommandsTest, ExpectTextFindsWordsOfALabel) {
    engine::Label* label = engine::Label::createWithTTF("Privacy Policy\nHello there", "missing.ttf", 20);
    label->setName("info");
    engine::Director::getInstance()->getRunningScene()->addChild(label);
    // The words asked for are only the second line of the label: a part of its text is enough.
    EXPECT_EQ(run("expect-text info Hello there\n"), 0) << errors.str();
    EXPECT_EQ(run("expect-text info Goodbye\n"), 1);
    EXPECT_NE(errors.str().find("does not show \"Goodbye\""), std::string::npos) << errors.str();
    // No node has this name, and that counts as a failed check too.
    EXPECT_EQ(run("expect-text nothing Hello\n"), 1);
}

TEST_F(ServiceScriptCommandsTest, WaitNetworkPlaysUntilNoRequestIsOut) {
    desktop::StandInService service(desktop::StandInCatalogue{{{2, {}}}, "<p>Hi</p>", {}});
    ASSERT_TRUE(service.start());
    bool answered = false;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(service.getBaseAddress() + "/port/api/protocal?p_type=1");
    request->setCallback([&answered](engine::HttpClient*, engine::HttpResponse*) { answered = true; });
    engine::HttpClient::getInstance().send(request);
    // The callback runs during the wait, so answered is already true when the command returns.
    EXPECT_EQ(run("wait-network 5\n"), 0) << errors.str();
    EXPECT_TRUE(answered);

    service.setHoldReplies(true);
    engine::HttpRequest* held = engine::HttpRequest::create();
    held->setUrl(service.getBaseAddress() + "/port/api/protocal?p_type=1");
    engine::HttpClient::getInstance().send(held);
    // The service keeps this reply back, so the request is still out after 0.2 seconds and the
    // command fails instead of waiting on.
    EXPECT_EQ(run("wait-network 0.2\n"), 1);
    EXPECT_NE(errors.str().find("still out"), std::string::npos) << errors.str();
    service.setHoldReplies(false);
}

TEST_F(ServiceScriptCommandsTest, ServiceOptionNamesTheWebService) {
    std::string error;
    const auto options = desktop::parseDesktopOptions({"--service", "https://service.example"}, &error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->serviceAddress, "https://service.example");
    EXPECT_TRUE(desktop::parseDesktopOptions({}, &error)->serviceAddress.empty());
    EXPECT_FALSE(desktop::parseDesktopOptions({"--service", ""}, &error).has_value());
}

TEST_F(ServiceScriptCommandsTest, ServiceModeSwitchesTheStandInAndIsChecked) {
    desktop::StandInService service(desktop::StandInCatalogue{{{2, {}}}, "<p>Hi</p>", {}});
    ASSERT_TRUE(service.start());
    // SetUp registered the commands without a service. Registering them again with one gives
    // service-mode something to switch.
    desktop::addServiceScriptCommands(driver, &service);
    EXPECT_EQ(run("service-mode dead\n"), 0) << errors.str();
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(run("service-mode normal\n"), 0) << errors.str();
    EXPECT_TRUE(service.isRunning()) << "listening again";
    EXPECT_EQ(run("service-mode sleepy\n"), 1);
    EXPECT_NE(errors.str().find("unknown service mode"), std::string::npos) << errors.str();

    std::string error;
    // The command line knows modes by name as the script does: garbage is taken, sleepy is
    // refused, and normal is the default.
    EXPECT_EQ(desktop::parseDesktopOptions({"--service-mode", "garbage"}, &error)->serviceMode, "garbage");
    EXPECT_EQ(desktop::parseDesktopOptions({}, &error)->serviceMode, "normal");
    EXPECT_FALSE(desktop::parseDesktopOptions({"--service-mode", "sleepy"}, &error).has_value());
}

}  // namespace
