// contact_sheet: one PNG with every background, every character in each expression (with its eye
// and mouth frames), the illustrations, the screen overlays and the interface atlases, small and
// labelled, so the art can be judged as a whole.
//   contact_sheet --bundles DIR... --resources DIR... --out FILE.png
#include "ContactSheet.h"
#include "story_engine/CombineTextures.h"
#include "tools/content_checker/ContentFolders.h"
#include "tools/content_checker/TemplateMembers.h"
#include <SDL_image.h>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <map>
#include <set>

namespace {

using checker::ContentFolders;

// When this font cannot be opened, the sheet is still made, only without titles and labels.
constexpr const char* kFont = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

/// The face centre of each character code in the character slot's template.
std::map<int, std::pair<int, int>> FacePositions(const ContentFolders& folders)
{
    std::map<int, std::pair<int, int>> positions;
    auto file = folders.ResourceFile("Prefabs/UI/Story/UICharacterSlot.json");
    if (!file)
        return positions;
    // Parsing runs with exceptions off: an unreadable or malformed file gives a discarded value
    // instead of a throw.
    auto json = nlohmann::json::parse(checker::ReadText(*file).value_or(""), nullptr, false);
    for (const auto* list : checker::FindMembers(json, "m_ListOfFacePosition"))
        for (const auto& entry : *list)
            if (entry.contains("POS") && entry["POS"].is_array() && entry["POS"].size() == 2)
                positions[entry.value("CODE", 0)] = { entry["POS"][0].get<int>(), entry["POS"][1].get<int>() };
    return positions;
}

/// The character codes that have a picture folder, in order.
std::set<int> CharacterCodes(const ContentFolders& folders)
{
    // The set merges a character found in several roots and sorts by number, so Char_9 comes
    // before Char_10.
    std::set<int> codes;
    for (const auto& root : folders.BundleRoots) {
        // With an error code, a root that lacks the folder yields no entries instead of throwing.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(root / "character/Textures/Character", error))
            if (const std::string name = entry.path().filename().string(); name.rfind("Char_", 0) == 0)
                codes.insert(std::atoi(name.c_str() + 5));
    }
    return codes;
}

void AddFile(sheet::ContactSheet& sheet, const std::optional<std::filesystem::path>& file, const std::string& label, bool checker = false)
{
    // Null stands for both a file that was not found and one that cannot be decoded; either way
    // the sheet gets a visible missing cell.
    SDL_Surface* picture = file ? IMG_Load(file->string().c_str()) : nullptr;
    if (!picture) {
        sheet.AddMissing(label);
        return;
    }
    sheet.Add(picture, label, checker);
    SDL_FreeSurface(picture);
}

// The names are merged over all bundle roots and each is then looked up again, so a name present
// in two roots appears once, with the picture of the first root.
void AddBundleFolder(sheet::ContactSheet& sheet, const ContentFolders& folders, const std::string& bundle,
    const std::string& folder, bool checker)
{
    for (const std::string& name : folders.BundleNames(bundle, folder, ".png"))
        AddFile(sheet, folders.BundleFile(bundle, folder + "/" + name + ".png"), name, checker);
}

void AddCharacters(sheet::ContactSheet& sheet, const ContentFolders& folders)
{
    const auto positions = FacePositions(folders);
    for (int code : CharacterCodes(folders)) {
        const std::string folder = fmt::format("Textures/Character/Char_{}/", code);
        sheet.Section(fmt::format("Character {}: bodies and faces", code), 120, 200);
        for (int body = 1;; ++body) {
            auto bodyFile = folders.BundleFile("character", folder + fmt::format("body_{}.png", body));
            if (!bodyFile)
                break;
            SDL_Surface* bodyPicture = IMG_Load(bodyFile->string().c_str());
            if (!bodyPicture) {
                sheet.AddMissing(fmt::format("body_{}", body));
                continue;
            }
            auto position = positions.find(code);
            for (int face = 1;; ++face) {
                auto faceFile = folders.BundleFile("character", folder + fmt::format("face_{}.png", face));
                if (!faceFile || position == positions.end())
                    break;
                SDL_Surface* facePicture = IMG_Load(faceFile->string().c_str());
                auto combined = facePicture
                    ? game::CombineTextures(bodyPicture, facePicture, position->second.first, position->second.second)
                    : game::CombinedPicture {};
                if (combined.Surface)
                    sheet.Add(combined.Surface.get(), fmt::format("body_{} face_{}", body, face), true);
                else
                    sheet.AddMissing(fmt::format("face_{}", face));
                SDL_FreeSurface(facePicture);
            }
            sheet.Add(bodyPicture, fmt::format("body_{}", body), true);
            SDL_FreeSurface(bodyPicture);
        }
        sheet.Section(fmt::format("Character {}: eye and mouth frames", code), 70, 70);
        for (const char* prefix : { "eyes_", "mouth_" })
            for (int frame = 1; frame <= 3; ++frame) {
                const std::string name = prefix + std::to_string(frame);
                AddFile(sheet, folders.BundleFile("character", folder + name + ".png"), name, true);
            }
    }
}

}

int main(int argc, char** argv)
{
    ContentFolders folders;
    std::vector<std::filesystem::path>* list = nullptr;
    std::filesystem::path out;
    // A folder option stays in force until the next one: --bundles a b --resources c puts a and b
    // in BundleRoots and c in ResourceRoots. A word before any folder option clears the output
    // path and ends the loop, which leads to the usage text.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--bundles"))
            list = &folders.BundleRoots;
        else if (!std::strcmp(argv[i], "--resources"))
            list = &folders.ResourceRoots;
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (list)
            list->emplace_back(argv[i]);
        else
            out.clear(), i = argc;
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: contact_sheet --bundles DIR... --resources DIR... --out FILE.png\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "contact_sheet: %s\n", TTF_GetError());
        return 1;
    }
    // The exit code of the program: 0 after a successful Save, otherwise 1.
    int saved = 1;
    {
        // The block ends the sheet's life before TTF_Quit, because its destructor closes fonts and
        // SDL_ttf must still be running for that.
        sheet::ContactSheet sheet(1680, kFont);
        sheet.Section("Backgrounds", 110, 238);
        AddBundleFolder(sheet, folders, "bg", "Textures/BG", false);
        AddCharacters(sheet, folders);
        sheet.Section("Illustrations", 200, 200);
        AddBundleFolder(sheet, folders, "illust", "Textures/Illust", false);
        sheet.Section("Screen overlays", 110, 238);
        AddBundleFolder(sheet, folders, "screeneffect", "Textures/ScreenEffect", true);
        sheet.Section("Interface atlases", 400, 400);
        // Shared by the resource roots, so the first root holding an atlas name wins.
        std::set<std::string> atlases;
        for (const auto& root : folders.ResourceRoots) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(root / "Atlases", error))
                if (entry.path().extension() == ".png" && atlases.insert(entry.path().stem().string()).second)
                    AddFile(sheet, entry.path(), entry.path().stem().string(), true);
        }
        AddBundleFolder(sheet, folders, "atlas", "Atlas", true);
        saved = sheet.Save(out) ? 0 : 1;
    }
    TTF_Quit();
    return saved;
}
