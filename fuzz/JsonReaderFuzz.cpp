// Fuzzes the checked JSON reader the content loaders go through: the input is written as a data
// file, read with Assets::ReadJsonFile, and every field of every object (to a small depth) is
// asked for as each kind there is. The only error allowed is a ContentError naming the file.
#include <string>

#include "FuzzSupport.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentError.h"
#include "platform/assets/JsonReader.h"

namespace {

constexpr int MAX_DEPTH = 4;
constexpr std::size_t MAX_ITEMS = 8;
const std::string FILE_NAME = "fuzz.json";

void Expect(const engine::ContentError& e) {
    fuzzing::Require(std::string(e.what()).find(FILE_NAME) != std::string::npos, "a content error names the file");
}

template <typename F>
void Try(F ask) {
    try {
        ask();
    } catch (const engine::ContentError& e) {
        Expect(e);
    }
}

void AskNode(const engine::JsonReader& node, int depth);

void AskField(const engine::JsonReader& node, const std::string& field, int depth) {
    Try([&] { node.Int(field); });
    Try([&] { node.Float(field); });
    Try([&] { node.String(field); });
    Try([&] { node.Bool(field); });
    Try([&] { node.Point(field); });
    Try([&] { node.Points(field); });
    Try([&] { node.Colour(field); });
    Try([&] { node.Int(field, 7); });
    Try([&] { node.Float(field, 0.5f); });
    Try([&] { node.String(field, "fallback"); });
    Try([&] { node.Bool(field, true); });
    Try([&] { AskNode(node.Object(field), depth + 1); });
    Try([&] { AskNode(node.Array(field), depth + 1); });
}

void AskNode(const engine::JsonReader& node, int depth) {
    if (depth > MAX_DEPTH) return;
    Try([&] { node.AsInt(); });
    Try([&] { node.AsFloat(); });
    Try([&] { node.AsString(); });
    Try([&] { node.AsBool(); });
    Try([&] { node.AsPoint(); });
    Try([&] { node.AsColour(); });
    Try([&] { node.At(node.Size()); });  // one past the end
    Try([&] {
        const std::size_t n = node.Size();
        for (std::size_t i = 0; i < n && i < MAX_ITEMS; ++i) AskNode(node.At(i), depth + 1);
    });
    if (node.IsObject()) {
        std::size_t asked = 0;
        for (const auto& [key, value] : node.Node().items()) {
            if (asked++ == MAX_ITEMS) break;
            AskField(node, key, depth);
        }
        AskField(node, "NoSuchField", depth);
        (void)node.Has("NoSuchField");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzzing::ScratchFolder() / FILE_NAME;
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        fuzzing::Require(out != nullptr, "the scratch file can be written");
        if (size) std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    try {
        const engine::JsonReader top = engine::Assets::ReadJsonFile(file);
        AskNode(top, 0);
    } catch (const engine::ContentError& e) {
        Expect(e);
    }
    return 0;
}
