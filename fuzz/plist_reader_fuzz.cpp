#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/io/plist_reader.h"
#include "engine/io/plist_writer.h"
#include "engine/io/value.h"

// Any bytes go to the property-list reader. Whatever it accepts must write out and read back to the same
// document, so the reader and the writer agree on every value they share.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool silenced = [] {
        engine::Log::setSink([](engine::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    static_cast<void>(silenced);

    const std::string document(reinterpret_cast<const char*>(bytes), size);
    const engine::Value value = engine::PlistReader::readString(document, "fuzz.plist");
    if (value.isNull()) return 0;
    const std::string written = engine::PlistWriter::toXml(value);
    const engine::Value reread = engine::PlistReader::readString(written, "rewritten.plist");
    // Compared as text, so that a NaN real still counts as the same.
    if (reread.isNull() || engine::PlistWriter::toXml(reread) != written) __builtin_trap();
    return 0;
}
