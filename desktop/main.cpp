/*
 * Parses the command line, then prints the usage or runs the host; bad arguments exit with 2, help
 * with 0, and a run with the host's own result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "desktop/desktop_host.h"
#include "desktop/desktop_options.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = desktop::parseDesktopOptions(arguments, &error);
    if (!options) {
        std::cerr << "brimlowe: " << error << "\n" << desktop::desktopUsage();
        return 2;
    }
    if (options->showHelp) {
        std::cout << desktop::desktopUsage();
        return 0;
    }
    desktop::DesktopHost host(std::move(*options));
    return host.run();
}
