/*
 * Turns one JSON table of languages and texts into one property list per language. A first pass
 * checks the languages and collects their file-name parts; a second pass then walks the entries
 * once for each part and picks that language's text. A fault raised through a view ends the build,
 * so the list of files is returned only when the whole run succeeds.
 */
#include "tools/resgen/language_table.h"

#include <set>

#include "engine/io/plist_writer.h"
#include "engine/io/value.h"
#include "tools/resgen/json_document.h"
#include "tools/resgen/json_view.h"

namespace resgen {

std::vector<OutputFile> LanguageTable::build(const std::string& text) {
    const rapidjson::Document document = JsonDocument::parse(text);
    const JsonView root(document, "");
    root.requireKeys({"languages", "entries", "note"});
    const JsonView languages = root.at("languages");
    const JsonView entries = root.at("entries");
    std::vector<std::string> parts;
    std::set<int> tags;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const JsonView language = languages.element(i);
        language.requireKeys({"tag", "part", "code", "name"});
        const std::string part = language.string("part");
        if (part.empty() || part.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
            language.at("part").fail("a file-name part is lower-case letters");
        }
        // The .second of insert tells whether the tag was new, so two languages with the tag 3
        // stop the build. The tag serves this check alone and does not reach the output.
        if (!tags.insert(language.at("tag").asInt()).second) language.at("tag").fail("the tag is used twice");
        for (const std::string& seen : parts) {
            if (seen == part) language.at("part").fail("\"" + part + "\" is listed twice");
        }
        parts.push_back(part);
    }
    std::vector<OutputFile> outputs;
    for (const std::string& part : parts) {
        engine::ValueVector items;
        // The ids start afresh for each language because the same entries are walked again; a set
        // shared between the passes would report every id as a duplicate from the second language
        // on.
        std::set<std::string> ids;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const JsonView entry = entries.element(i);
            entry.requireKeys({"id", "info"});
            const std::string id = entry.string("id");
            if (!ids.insert(id).second) entry.at("id").fail("\"" + id + "\" is used twice");
            const JsonView info = entry.at("info");
            // The key list is the parts collected above, which is why the languages are read
            // before the entries.
            info.requireKeys(parts);
            engine::ValueMap item;
            item["id"] = id;
            item["info"] = info.string(part.c_str());
            items.emplace_back(std::move(item));
        }
        outputs.push_back(
            {"language_" + part + ".xml", engine::PlistWriter::toXml(engine::Value(std::move(items)))});
    }
    return outputs;
}

}  // namespace resgen
