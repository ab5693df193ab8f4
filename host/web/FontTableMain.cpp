// Builds the browser page's font table on the machine that builds the page: asks fontconfig,
// through the same text engine the native backends draw with, for every font name of the
// game's identity, copies the font files found into OUT_DIR and writes OUT_DIR/fonts.txt,
// naming them as the page sees them (PAGE_DIR/<file>). The page then measures and draws each
// label with the font the native run picks.
//   usage: varnel-font-table OUT_DIR PAGE_DIR
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/platform/AppIdentity.h"
#include "engine/services/Files.h"
#include "platform/text/FontTable.h"
#include "platform/text/FontconfigLocator.h"
#include "platform/text/TtfTextEngine.h"

namespace fs = std::filesystem;

namespace {

// Gives each font file a page name of its own (two folders may hold files of one name).
std::string pageName(const std::string& file, std::map<std::string, std::string>& named)
{
    auto found = named.find(file);
    if (found != named.end())
        return found->second;
    std::string name = fs::path(file).filename().string();
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const auto& [from, to] : named)
            taken = taken || to == name;
        if (!taken)
            break;
        name = std::to_string(n) + "-" + fs::path(file).filename().string();
    }
    named.emplace(file, name);
    return name;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: varnel-font-table OUT_DIR PAGE_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    const std::string pageDir = argv[2];
    const eng::AppIdentity app = GameApp::identity();

    text::FontconfigLocator fontconfig;
    auto recording = std::make_unique<text::RecordingFontLocator>(fontconfig);
    text::RecordingFontLocator* recorder = recording.get();
    text::TtfTextEngine engine(app.fontFamilies, std::move(recording));
    // Names that look like font files are looked up among the assets first, as in the game.
    eng::Files::getInstance()->setAssetRoot(VARNEL_DEFAULT_ASSETS);
    engine.chainFor(app.defaultFont);
    for (const eng::FontFamily& f : app.fontFamilies)
        engine.chainFor(f.name);
    recorder->recordFallback();

    std::error_code error;
    fs::create_directories(out, error);
    std::map<std::string, std::string> named;
    std::vector<text::FontTableEntry> entries = recorder->entries();
    for (text::FontTableEntry& e : entries) {
        const std::string name = pageName(e.face.file, named);
        fs::copy_file(e.face.file, out / name, fs::copy_options::update_existing, error);
        if (error) {
            std::fprintf(stderr, "varnel-font-table: cannot copy %s: %s\n", e.face.file.c_str(),
                         error.message().c_str());
            return 1;
        }
        e.face.file = pageDir + "/" + name;
    }
    std::FILE* table = std::fopen((out / "fonts.txt").c_str(), "w");
    if (!table) {
        std::fprintf(stderr, "varnel-font-table: cannot write %s\n", (out / "fonts.txt").c_str());
        return 1;
    }
    std::fputs("# The fonts this machine's fontconfig gives the game's font names (varnel-font-table).\n", table);
    std::fputs(text::formatFontTable(entries).c_str(), table);
    std::fclose(table);
    std::printf("varnel-font-table: %zu answers, %zu files in %s\n", entries.size(), named.size(), out.c_str());
    return 0;
}
