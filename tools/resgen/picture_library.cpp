/*
 * Parses each library source and loads its palette and parts into shared tables, keeping the
 * document in a list whose elements stay put as more are added.
 */
#include "tools/resgen/picture_library.h"

#include "tools/resgen/json_document.h"
#include "tools/resgen/json_view.h"

namespace resgen {

void PictureLibrary::add(const std::string& text) {
    documents_.push_back(JsonDocument::parse(text));
    const JsonView root(documents_.back(), "");
    root.requireKeys({"palette", "parts", "note"});
    if (auto colors = root.find("palette")) palette_.load(*colors);
    if (auto parts = root.find("parts")) parts_.load(*parts);
}

}  // namespace resgen
