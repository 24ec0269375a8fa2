#pragma once

#include <filesystem>
#include <string>

namespace resgen {

class FontLibrary;

/// One picture showing every built picture on a checkerboard with its name, for looking the art over.
class ContactSheet final {
public:
    /// PNG bytes of the sheet for every ".png" below the folder (names sorted). Throws BuildError.
    static std::string render(const std::filesystem::path& root, FontLibrary& fonts);

    static constexpr int kColumns = 8;
    static constexpr int kCellWidth = 180;   // pixels
    static constexpr int kCellHeight = 200;  // pixels
    static constexpr int kPictureBox = 160;  // pixels
};

}  // namespace resgen
