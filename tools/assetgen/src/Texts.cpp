#include "tools/assetgen/src/Texts.h"

#include <cstdio>
#include <fstream>

namespace assetgen {
namespace {

struct Entry {
    const char* key;
    const char* text;
};

// The game joins these with numbers and with each other, so the spaces inside them matter:
// "Level 3", "12 stars 720 points", "Bonus 1820".
constexpr Entry kEntries[] = {
    {"guanka", "Level "},
    {"mubiao", "Target"},
    {"blocks", " stars "},
    {"points", " points"},
    {"bonus", "Bonus "},
    {"warning", "No props left!"},
    {"info", "Pick a colour, then tap a star"},
};

}  // namespace

bool makeTexts(const std::string& assetRoot) {
    const std::string path = assetRoot + "/strings.xml";
    std::ofstream file(path, std::ios::binary);
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dict>\n";
    for (const Entry& entry : kEntries) {
        file << "  <key>" << entry.key << "</key><string>" << entry.text << "</string>\n";
    }
    file << "</dict>\n";
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
