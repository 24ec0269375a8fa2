// resgen: builds the readable resource sources into the run-time resource folder.
//
//   resgen --source DIR --output DIR --fonts DIR [--contact-sheet FILE.png]

#include <cstdio>
#include <map>
#include <string>

#include "engine/base/log.h"
#include "tools/resgen/build_error.h"
#include "tools/resgen/contact_sheet.h"
#include "tools/resgen/content_hash.h"
#include "tools/resgen/file_io.h"
#include "tools/resgen/font_library.h"
#include "tools/resgen/resource_builder.h"

namespace {

constexpr const char* kUsage =
    "usage: resgen --source DIR --output DIR --fonts DIR [--contact-sheet FILE.png]\n";

/// The builder's own bytes: a new builder makes every output again.
std::string selfFingerprint() {
    resgen::ContentHash hash;
    // On Linux this path is a link to the running executable, so the hash needs no knowledge of
    // where the tool was installed.
    hash.add(resgen::FileIo::read("/proc/self/exe"));
    return hash.hex();
}

bool readArguments(int argc, char** argv, std::map<std::string, std::string>& values) {
    // Arguments are read in pairs, so i stands on a key each time: "--source a --output b --fonts
    // c" gives argc 7 and i = 1, 3, 5. A key without a value, or one without the leading "--",
    // ends the reading with false. A repeated key keeps its last value.
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (i + 1 >= argc || key.rfind("--", 0) != 0) return false;
        values[key.substr(2)] = argv[i + 1];
    }
    return values.count("source") != 0 && values.count("output") != 0 && values.count("fonts") != 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> values;
    if (!readArguments(argc, argv, values)) {
        std::fputs(kUsage, stderr);
        // A wrong command line exits with 2, a failed build with 1, so a calling script can tell
        // them apart.
        return 2;
    }
    try {
        resgen::ResourceBuilder builder(
            {values["source"], values["output"], values["fonts"], selfFingerprint()});
        const resgen::BuildReport report = builder.build();
        if (!report.ok()) return 1;
        // The sheet is rendered from the output folder, so it has to come after a build that
        // succeeded.
        if (values.count("contact-sheet") != 0) {
            resgen::FontLibrary fonts(values["fonts"]);
            resgen::FileIo::writeIfChanged(values["contact-sheet"],
                                           resgen::ContactSheet::render(values["output"], fonts));
        }
    } catch (const resgen::BuildError& error) {
        engine::Log::error("RESGEN", error.what());
        return 1;
    }
    return 0;
}
