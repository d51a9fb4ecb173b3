// zarvi-assetgen: writes every picture, sound, music track and font of the
// game under an assets folder, from the sources in this folder.
//
//   zarvi-assetgen --out DIR --pixel-font-dir DIR --dejavu FILE --dejavu-copyright FILE
//   zarvi-assetgen --contact-sheet OUT.png [--only PATH-PART]
//   zarvi-assetgen --icons DIR     (the desktop icons, with or without the above)
#include "Art.hpp"
#include "Audio.hpp"
#include "ContactSheet.hpp"
#include "DesktopIcons.hpp"
#include "app/Assets.hpp"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Returns 2 for a wrong command line, while work that fails returns 1 from main.
int usage() {
    std::cerr << "usage: zarvi-assetgen --out DIR --pixel-font-dir DIR --dejavu FILE "
                 "--dejavu-copyright FILE\n"
                 "       zarvi-assetgen --contact-sheet OUT.png [--only PATH-PART]\n"
                 "       zarvi-assetgen --icons DIR\n";
    return 2;
}

// Uses the error_code forms, so failures come back as false with a message and not as exceptions.
bool copyFile(const fs::path& from, const fs::path& to, const char* what) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
        std::cerr
            << "zarvi-assetgen: " << what << " not found: " << from.string()
            << "\n  (the pixel font lies in tools/fonts of the source tree; the DejaVu font comes"
               " with the Debian package fonts-dejavu-core, which scripts/setup.sh installs)\n";
        return false;
    }
    // An error from this call is not looked at by itself: if the folder is missing, the copy below
    // fails and sets ec again.
    fs::create_directories(to.parent_path(), ec);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::cerr << "zarvi-assetgen: cannot copy " << from.string() << " to " << to.string()
                  << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, pixelFontDir, dejavu, dejavuCopyright, sheet, only, icons;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Holds i by reference, so taking a value also moves the loop past it. A flag at the very
        // end has no value and leads to the usage text; whatever follows a flag is taken as its
        // value, even if it starts with dashes.
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--out") ok = next(out);
        else if (a == "--pixel-font-dir") ok = next(pixelFontDir);
        else if (a == "--dejavu") ok = next(dejavu);
        else if (a == "--dejavu-copyright") ok = next(dejavuCopyright);
        else if (a == "--contact-sheet") ok = next(sheet);
        else if (a == "--only") ok = next(only);
        else if (a == "--icons") ok = next(icons);
        else ok = false;
        if (!ok) return usage();
    }
    // At least one of the three jobs must be asked for; --only by itself is not one.
    if (out.empty() && sheet.empty() && icons.empty()) return usage();

    auto start = std::chrono::steady_clock::now();
    // The pictures are made once, and the contact sheet, the icons and the assets folder all use
    // them.
    std::vector<art::Picture> pictures = art::allPictures();

    if (!sheet.empty()) {
        std::vector<art::Picture> shown;
        // The filter is a plain, case-sensitive part of the path; without it every picture is
        // shown.
        for (const art::Picture& p : pictures)
            if (only.empty() || p.path.find(only) != std::string::npos) shown.push_back(p);
        if (!art::writeContactSheet(shown, sheet)) {
            std::cerr << "zarvi-assetgen: cannot write " << sheet << "\n";
            return 1;
        }
        std::cout << "contact sheet: " << sheet << "\n";
    }

    if (!icons.empty()) {
        // The desktop icons are the window icon, scaled.
        const art::Picture* windowIcon = nullptr;
        // The pointer leads into `pictures`, which must not be changed while it is in use.
        for (const art::Picture& p : pictures)
            if (p.path == assets::kIcon) windowIcon = &p;
        if (!windowIcon) {
            std::cerr << "zarvi-assetgen: no window icon to make the desktop icons from\n";
            return 1;
        }
        if (!art::writeDesktopIcons(windowIcon->image, icons)) return 1;
    }
    // The contact sheet and the icons need no fonts, so a run without --out ends here.
    if (out.empty()) return 0;

    // Checked only now, so a contact sheet or icons asked for in the same call have already been
    // written when this fails.
    if (pixelFontDir.empty() || dejavu.empty() || dejavuCopyright.empty()) return usage();
    const fs::path root(out);
    const fs::path fontDir(pixelFontDir);
    bool ok =
        copyFile(fontDir / "PressStart2P-Regular.ttf", root / assets::kPixelFont, "pixel font") &&
        copyFile(fontDir / "PressStart2P-OFL.txt", root / "fonts" / "PressStart2P-OFL.txt",
                 "pixel font licence") &&
        copyFile(dejavu, root / assets::kSansFont, "DejaVu Sans font") &&
        copyFile(dejavuCopyright, root / "fonts" / "DejaVuSans-copyright.txt",
                 "DejaVu Sans copyright file");
    if (!ok) return 1;

    for (const art::Picture& p : pictures) {
        fs::path file = root / p.path;
        // A folder that cannot be made is not reported here; saving the picture into it then fails
        // and names the file.
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (!p.image.saveToFile(file.string())) {
            std::cerr << "zarvi-assetgen: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    // Comes last: if it fails, the fonts and pictures already written stay in the folder.
    if (!audio::writeAll(root.string())) return 1;

    // The time runs from before the pictures were made, so it includes a contact sheet and icons
    // made in the same call.
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "zarvi-assetgen: wrote " << pictures.size()
              << " pictures, the sounds, the music and the fonts to " << out << " in " << secs
              << " s\n";
    return 0;
}
