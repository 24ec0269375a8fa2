#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/host/host_method.h"

/// The game's one door to the host app: static methods of the host's helper class, called by name and JNI
/// signature with text arguments, answering text or nothing. Implemented over JNI on the device and by the
/// desktop's stand-in host; every call is made on the engine's main thread.
class HostHelper {
public:
    HostHelper() = default;
    virtual ~HostHelper() = default;
    HostHelper(const HostHelper&) = delete;
    HostHelper& operator=(const HostHelper&) = delete;

    /// Calls the static method `name` of JNI signature `signature` with the text arguments: its text answer
    /// ("" for a method without one), or nothing when the host lacks the class or the method.
    virtual std::optional<std::string> callStaticMethod(const std::string& name, const std::string& signature,
                                                        const std::vector<std::string>& arguments) = 0;

    /// The host the game talks to; null while none is installed.
    static HostHelper* getInstance();
    /// Installs the host the game talks to (kept by its owner); null removes it.
    static void setInstance(HostHelper* host);
    /// Calls `method` on the installed host: its answer, or nothing when there is no host or it lacks the
    /// method (the call is then skipped without a message).
    static std::optional<std::string> call(const HostMethod& method,
                                           const std::vector<std::string>& arguments = {});
};
