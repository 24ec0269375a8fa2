/*
 * Expands a JSON recipe into node-file texts. Parameters are layered by copying scopes: those of
 * the recipe, then of the file, then of the variant, then the number of each enclosing repeat,
 * where a later value replaces an earlier one of the same name. The template is copied recursively
 * into a new document, with repeats in arrays replaced by their copies, and that document is
 * printed as JSON.
 */
#include "tools/resgen/node_set_recipe.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "tools/resgen/build_error.h"
#include "tools/resgen/json_document.h"
#include "tools/resgen/json_view.h"
#include "tools/resgen/parameter_scope.h"

namespace resgen {
namespace {

using Allocator = rapidjson::Document::AllocatorType;

// Tested on array elements alone, because a repeat yields any number of items and needs an array
// to hold them. Anywhere else an object with a "repeat" member is copied like other objects.
bool isRepeat(const JsonView& element) {
    return element.isObject() && element.has("repeat");
}

int bound(const JsonView& value, const ParameterScope& scope, Allocator& allocator) {
    // The bound is resolved before its type is checked, so "$count" works, as does the number of
    // an outer repeat, while a parameter holding 2.5 or the string "3" is refused.
    const rapidjson::Value resolved = scope.apply(value, allocator);
    if (!resolved.IsInt()) value.fail("a repeat bound is a whole number or a parameter holding one");
    return resolved.GetInt();
}

// Declared ahead because expand and expandRepeat call each other: a repeated item may contain
// further repeats.
rapidjson::Value expand(const JsonView& source, const ParameterScope& scope, Allocator& allocator);

/// {"repeat": {"name", "from", "to"}, "item": ...} becomes one item per whole number from..to, none when
/// to < from, each expanded with the number as the parameter "name".
void expandRepeat(const JsonView& element, const ParameterScope& scope, rapidjson::Value& into,
                  Allocator& allocator) {
    element.requireKeys({"repeat", "item", "note"});
    const JsonView repeat = element.at("repeat");
    repeat.requireKeys({"name", "from", "to"});
    const std::string name = repeat.string("name");
    const int from = bound(repeat.at("from"), scope, allocator);
    const int to = bound(repeat.at("to"), scope, allocator);
    // The count is computed as long long because the difference of two ints can overflow an int.
    // From 3 to 5 gives 3 copies; from 5 to 2 gives -2, which passes here and leaves the loop
    // below with nothing to do.
    if (static_cast<long long>(to) - from + 1 > NodeSetRecipe::kMaxRepeat) {
        repeat.fail("a repeat makes at most " + std::to_string(NodeSetRecipe::kMaxRepeat) + " copies");
    }
    for (int n = from; n <= to; ++n) {
        // The number is wrapped as {name: n} so that ParameterScope::load can take it like other
        // parameters. The document may go away at the end of the round because load makes its own
        // copy.
        rapidjson::Document number;
        rapidjson::Value key(name.c_str(), number.GetAllocator());
        number.SetObject().AddMember(key, rapidjson::Value(n), number.GetAllocator());
        // Each round starts from the outer scope, so the number is visible inside the item and
        // nowhere else, and hides an outer parameter of the same name.
        ParameterScope inner = scope;
        inner.load(JsonView(number, repeat.path()));
        into.PushBack(expand(element.at("item"), inner, allocator), allocator);
    }
}

// A whole "$n" keeps the parameter's type, while "{n}" gives text: with n = 3, "$n" becomes the
// number 3 and "star_{n}" the string "star_3". A lone "$" is too short to name a parameter and is
// treated as text.
rapidjson::Value expandString(const JsonView& source, const ParameterScope& scope, Allocator& allocator) {
    const std::string text = source.asString();
    // "$name" stands for the whole value; any other string has its "{name}" parts filled in.
    if (text.size() > 1 && text[0] == '$') return scope.apply(source, allocator);
    try {
        return rapidjson::Value(scope.expand(text).c_str(), allocator);
    } catch (const BuildError& error) {
        // The scope sees only the text, so its message is raised again through the view, which
        // knows the place in the recipe.
        source.fail(error.what());
    }
}

rapidjson::Value expand(const JsonView& source, const ParameterScope& scope, Allocator& allocator) {
    if (source.isString()) return expandString(source, scope, allocator);
    if (source.isArray()) {
        rapidjson::Value copy(rapidjson::kArrayType);
        for (std::size_t i = 0; i < source.size(); ++i) {
            const JsonView element = source.element(i);
            if (isRepeat(element)) {
                expandRepeat(element, scope, copy, allocator);
            } else {
                copy.PushBack(expand(element, scope, allocator), allocator);
            }
        }
        return copy;
    }
    if (source.isObject()) {
        rapidjson::Value copy(rapidjson::kObjectType);
        for (const std::string& name : source.keys()) {
            // Member names are copied as they stand; only the values are expanded.
            copy.AddMember(rapidjson::Value(name.c_str(), allocator),
                           expand(source.at(name.c_str()), scope, allocator), allocator);
        }
        return copy;
    }
    return rapidjson::Value(source.raw(), allocator);
}

}  // namespace

std::vector<OutputFile> NodeSetRecipe::build(const std::string& text) {
    const rapidjson::Document document = JsonDocument::parse(text);
    const JsonView root(document, "");
    root.requireKeys({"params", "files", "note"});
    ParameterScope shared;
    if (auto params = root.find("params")) shared.load(*params);
    const JsonView files = root.at("files");
    if (files.size() == 0) files.fail("no files");
    std::vector<OutputFile> outputs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const JsonView file = files.element(i);
        file.requireKeys({"output", "params", "variants", "document", "note"});
        // A copy for each file keeps its parameters from reaching the files after it; the same
        // holds for the copy made for each variant.
        ParameterScope defaults = shared;
        if (auto params = file.find("params")) defaults.load(*params);
        const auto variants = file.find("variants");
        if (!variants) {
            outputs.push_back(expandVariant(file, defaults));
            continue;
        }
        if (variants->size() == 0) variants->fail("no variants");
        for (std::size_t v = 0; v < variants->size(); ++v) {
            ParameterScope scope = defaults;
            scope.load(variants->element(v));
            outputs.push_back(expandVariant(file, scope));
        }
    }
    return outputs;
}

OutputFile NodeSetRecipe::expandVariant(const JsonView& file, const ParameterScope& scope) {
    std::string output;
    try {
        // The name is worked out before the contents so that errors in the template can be
        // prefixed with it, which tells the variants of one file apart.
        output = scope.expand(file.string("output"));
    } catch (const BuildError& error) {
        file.at("output").fail(error.what());
    }
    // Asking for 5 characters refuses a bare ".csb" and keeps size() - 4 from wrapping around on a
    // shorter name.
    if (output.size() < 5 || output.compare(output.size() - 4, 4, ".csb") != 0) {
        file.at("output").fail("a node file's name ends in \".csb\"");
    }
    rapidjson::Document expanded;
    try {
        // The cast selects the assignment of a plain value, which moves the tree in as the
        // document's root. The tree was allocated with this document's own allocator, so both live
        // equally long.
        static_cast<rapidjson::Value&>(expanded) =
            expand(file.at("document"), scope, expanded.GetAllocator());
    } catch (const BuildError& error) {
        throw BuildError(output + ": " + error.what());
    }
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 1);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    expanded.Accept(writer);
    return {output, std::string(buffer.GetString(), buffer.GetSize()) + "\n"};
}

}  // namespace resgen
