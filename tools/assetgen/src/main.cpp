// assetgen: draws every picture, synthesises every sound and writes the text dictionary of the
// game into an asset folder. Run through tools/assetgen/regen, which also encodes the MP3s and
// copies the fonts.

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/assetgen/src/Pictures.h"
#include "tools/assetgen/src/Sounds.h"
#include "tools/assetgen/src/Texts.h"

namespace {

// Settings from the command line. parse() insists on out, work and font; the others may stay
// empty.
struct Options {
    std::string out;
    std::string work;
    std::string font;
    // Part of a picture path. When set, only matching pictures are drawn, and texts and sounds are
    // skipped; the icons do not look at it.
    std::string only;
    // Where the application icons and the page's icons go; none: they are not drawn.
    std::string icons;
    std::string webIcons;
    // The app's res/ folder for the Android launcher icons; none: they are not drawn.
    std::string androidRes;
};

// Creates one level only, so parents must exist or be made first. When mkdir fails, an existing
// folder of that name still counts as success, while a plain file does not.
bool makeDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool parse(int argc, char** argv, Options& options) {
    // Arguments are taken as flag and value pairs, and a repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--out") {
            options.out = value;
        } else if (key == "--work") {
            options.work = value;
        } else if (key == "--font") {
            options.font = value;
        } else if (key == "--only") {
            options.only = value;
        } else if (key == "--icons") {
            options.icons = value;
        } else if (key == "--web-icons") {
            options.webIcons = value;
        } else if (key == "--android-res") {
            options.androidRes = value;
        } else {
            return false;
        }
    }
    // argc counts the program name, so complete pairs make it odd; a trailing flag without a value
    // is rejected here because the loop above never looks at it.
    return argc % 2 == 1 && !options.out.empty() && !options.work.empty() &&
           !options.font.empty();
}

bool makePictures(const Options& options) {
    assetgen::Font font(options.font);
    if (!font.ok()) return false;
    std::vector<assetgen::PictureJob> jobs;
    for (auto group : {assetgen::tilePictures, assetgen::hudPictures, assetgen::menuPictures,
                       assetgen::messagePictures, assetgen::effectPictures}) {
        for (assetgen::PictureJob& job : group()) jobs.push_back(std::move(job));
    }
    for (const assetgen::PictureJob& job : jobs) {
        if (!options.only.empty() && job.path.find(options.only) == std::string::npos) continue;
        assetgen::Canvas canvas(job.width, job.height);
        job.draw(canvas, font);
        // The first failure stops the run; pictures already saved stay on disk.
        if (!canvas.savePng(options.out + "/" + job.path)) return false;
    }
    return true;
}

bool drawIcons(const std::string& folder, const std::vector<assetgen::PictureJob>& jobs, const std::string& fontFile) {
    // No folder given means these icons were not asked for, which counts as success.
    if (folder.empty()) return true;
    if (!makeDirectory(folder)) {
        std::fprintf(stderr, "assetgen: cannot make %s\n", folder.c_str());
        return false;
    }
    const assetgen::Font font(fontFile);
    for (const assetgen::PictureJob& job : jobs) {
        assetgen::Canvas canvas(job.width, job.height);
        job.draw(canvas, font);
        if (!canvas.savePng(folder + "/" + job.path)) return false;
    }
    return true;
}

bool makeIcons(const Options& options) {
    return drawIcons(options.icons, assetgen::iconPictures(), options.font) &&
           drawIcons(options.webIcons, assetgen::webIconPictures(), options.font);
}

bool makeAndroidIcons(const Options& options) {
    if (options.androidRes.empty()) return true;
    const assetgen::Font font(options.font);
    for (const assetgen::PictureJob& job : assetgen::androidIconPictures()) {
        // The part before the slash: a job path a/b.png needs the folder a inside androidRes. Its
        // parent is made first below, since makeDirectory() adds a single level.
        const std::string folder = options.androidRes + "/" + job.path.substr(0, job.path.find('/'));
        if (!makeDirectory(options.androidRes) || !makeDirectory(folder)) {
            std::fprintf(stderr, "assetgen: cannot make %s\n", folder.c_str());
            return false;
        }
        assetgen::Canvas canvas(job.width, job.height);
        job.draw(canvas, font);
        if (!canvas.savePng(options.androidRes + "/" + job.path)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: assetgen --out ASSET_DIR --work WORK_DIR --font FONT.ttf "
                     "[--only PATH_PART] [--icons ICON_DIR] [--web-icons ICON_DIR] [--android-res RES_DIR]\n");
        // 2 marks wrong usage, 1 a failure while generating.
        return 2;
    }
    // The empty entry makes the asset folder itself and must come first, before the subfolders
    // inside it.
    for (const char* sub : {"", "/pic", "/sound"}) {
        if (!makeDirectory(options.out + sub)) {
            std::fprintf(stderr, "assetgen: cannot make %s%s\n", options.out.c_str(), sub);
            return 1;
        }
    }
    // The work folder itself has to exist already, as only its sound subfolder is created here.
    if (!makeDirectory(options.work + "/sound")) {
        std::fprintf(stderr, "assetgen: cannot make %s/sound\n", options.work.c_str());
        return 1;
    }
    if (!makePictures(options)) return 1;
    if (!makeIcons(options)) return 1;
    if (!makeAndroidIcons(options)) return 1;
    // A run limited by --only ends here, leaving strings and sounds as they are.
    if (!options.only.empty()) return 0;
    if (!assetgen::makeTexts(options.out)) return 1;
    if (!assetgen::makeSounds(options.out, options.work)) return 1;
    return 0;
}
