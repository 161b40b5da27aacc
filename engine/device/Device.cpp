#include "engine/device/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PreferenceStore.h"
#include <fstream>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {
bool g_Quit = false;
int g_ApiLevel = 33;
int g_Vibrations = 0;
std::string g_LastUrl;
// Empty means not chosen yet; DataFolder fills it on its first call.
std::string g_DataFolder;
// Empty selects the folder under the build directory.
std::string g_PackagedFolder;

struct LanguageName {
    const char* Code;
    const char* Language;   // the platform's language name, or "" when it has none
    const char* Culture;    // the English name of the language in culture names
};

// Language codes of POSIX locales. Languages the platform does not name report "Unknown" and are
// recognised through their culture name instead.
constexpr LanguageName kLanguages[] = {
    { "af", "Afrikaans", "Afrikaans" }, { "ar", "Arabic", "Arabic" }, { "eu", "Basque", "Basque" },
    { "be", "Belarusian", "Belarusian" }, { "bg", "Bulgarian", "Bulgarian" }, { "ca", "Catalan", "Catalan" },
    { "zh", "Chinese", "Chinese" }, { "cs", "Czech", "Czech" }, { "da", "Danish", "Danish" }, { "nl", "Dutch", "Dutch" },
    { "en", "English", "English" }, { "et", "Estonian", "Estonian" }, { "fo", "Faroese", "Faroese" },
    { "fi", "Finnish", "Finnish" }, { "fr", "French", "French" }, { "de", "German", "German" }, { "el", "Greek", "Greek" },
    { "he", "Hebrew", "Hebrew" }, { "hu", "Hungarian", "Hungarian" }, { "is", "Icelandic", "Icelandic" },
    { "id", "Indonesian", "Indonesian" }, { "it", "Italian", "Italian" }, { "ja", "Japanese", "Japanese" },
    { "ko", "Korean", "Korean" }, { "lv", "Latvian", "Latvian" }, { "lt", "Lithuanian", "Lithuanian" },
    { "nb", "Norwegian", "Norwegian Bokmål" }, { "no", "Norwegian", "Norwegian" }, { "pl", "Polish", "Polish" },
    { "pt", "Portuguese", "Portuguese" }, { "ro", "Romanian", "Romanian" }, { "ru", "Russian", "Russian" },
    { "sh", "SerboCroatian", "Serbo-Croatian" }, { "sk", "Slovak", "Slovak" }, { "sl", "Slovenian", "Slovenian" },
    { "es", "Spanish", "Spanish" }, { "sv", "Swedish", "Swedish" }, { "th", "Thai", "Thai" }, { "tr", "Turkish", "Turkish" },
    { "uk", "Ukrainian", "Ukrainian" }, { "vi", "Vietnamese", "Vietnamese" },
    { "sq", "", "Albanian" }, { "am", "", "Amharic" }, { "hy", "", "Armenian" }, { "as", "", "Assamese" },
    { "az", "", "Azerbaijani" }, { "bn", "", "Bangla" }, { "bs", "", "Bosnian" }, { "hr", "", "Croatian" },
    { "fil", "", "Filipino" }, { "tl", "", "Filipino" }, { "gl", "", "Galician" }, { "ha", "", "Hausa" },
    { "haw", "", "Hawaiian" }, { "hi", "", "Hindi" }, { "ga", "", "Irish" }, { "kl", "", "Kalaallisut" },
    { "kk", "", "Kazakh" }, { "km", "", "Khmer" }, { "ky", "", "Kyrgyz" }, { "mk", "", "Macedonian" }, { "ms", "", "Malay" },
    { "mn", "", "Mongolian" }, { "ne", "", "Nepali" }, { "om", "", "Oromo" }, { "ps", "", "Pashto" }, { "fa", "", "Persian" },
    { "rm", "", "Romansh" }, { "sr", "", "Serbian" }, { "si", "", "Sinhala" }, { "so", "", "Somali" }, { "bo", "", "Tibetan" },
    { "ti", "", "Tigrinya" }, { "tk", "", "Turkmen" }, { "ur", "", "Urdu" }, { "uz", "", "Uzbek" }, { "cy", "", "Welsh" },
    { "yo", "", "Yoruba" },
};

// Keys are matched exactly, in upper case. A region missing here only drops the bracketed part of
// the culture name.
const std::map<std::string, const char*>& Regions()
{
    static const std::map<std::string, const char*> regions {
        { "KR", "South Korea" }, { "US", "United States" }, { "GB", "United Kingdom" }, { "DE", "Germany" }, { "AT", "Austria" },
        { "CH", "Switzerland" }, { "FR", "France" }, { "BE", "Belgium" }, { "CA", "Canada" }, { "ES", "Spain" }, { "MX", "Mexico" },
        { "AR", "Argentina" }, { "PT", "Portugal" }, { "BR", "Brazil" }, { "ID", "Indonesia" }, { "TH", "Thailand" },
        { "CN", "China" }, { "TW", "Taiwan" }, { "HK", "Hong Kong SAR" }, { "SG", "Singapore" }, { "JP", "Japan" },
        { "PH", "Philippines" }, { "MY", "Malaysia" }, { "VN", "Vietnam" }, { "IN", "India" }, { "AU", "Australia" },
        { "IT", "Italy" }, { "NL", "Netherlands" }, { "RU", "Russia" }, { "TR", "Turkey" }, { "PL", "Poland" },
    };
    return regions;
}

// Returns the table row for a locale, or null when its language code is not listed, as with "C". A
// non-null region is written in either case, and is empty when the locale names none.
const LanguageName* FindLanguage(std::string_view locale, std::string* region)
{
    // "ko_KR.UTF-8@euro" → language "ko", region "KR".
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // With no separator, find_first_of gives npos and the whole base is the code: "ko" gives code
    // "ko" and an empty region.
    std::string_view code = base.substr(0, base.find_first_of("_-"));
    if (region)
        *region = code.size() < base.size() ? std::string(base.substr(code.size() + 1)) : std::string();
    // The whole code must match, so "fil" does not stop at the row for "fi".
    for (auto& l : kLanguages)
        if (code == l.Code)
            return &l;
    return nullptr;
}

// Looks for the program in each PATH directory in turn. It tests only that the entry exists, not
// that it can be executed.
bool OnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        auto colon = rest.find(':');
        std::filesystem::path dir(std::string(rest.substr(0, colon)));
        // The error_code overload makes a directory that cannot be examined count as a miss
        // instead of throwing.
        std::error_code ec;
        if (!dir.empty() && std::filesystem::exists(dir / program, ec))
            return true;
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}
}

void Device::Vibrate(int milliseconds)
{
    ++g_Vibrations;
    Log::Info("Device::Vibrate - {} ms", milliseconds);
}

bool Device::OpenURL(const std::string& url)
{
    // Recorded before the check below, so LastOpenedURL also reports addresses that were refused.
    g_LastUrl = url;
    Log::Info("Device::OpenURL - {}", url);
    bool allowed = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    if (!allowed) {
        Log::Warning("Device::OpenURL - refused an address that is not http, https or mailto");
        return false;
    }
    // The variable only has to exist, whatever its value, to keep anything from being launched.
    // The caller then gets false, just as when no opener is installed.
    if (std::getenv("QUILLORY_NO_OPEN") || !OnPath("xdg-open"))
        return false;
    // Spawned directly with the address as one argument: no shell ever reads it.
    pid_t pid = 0;
    // The list must end with a null pointer. posix_spawnp wants char* const*, hence the cast.
    const char* argv[] = { "xdg-open", url.c_str(), nullptr };
    // posix_spawnp returns the error number itself, so anything but 0 means no child was started
    // and there is nothing to wait for.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Warning("Device::OpenURL - xdg-open could not be started");
        return false;
    }
    // xdg-open hands the address over and returns quickly; reap it so no zombie is left.
    int status = 0;
    // Blocks the calling thread until xdg-open exits.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Device::Quit()
{
    Log::Info("Device::Quit");
    // Only raises a flag; the request stands until ClearQuitRequest lowers it.
    g_Quit = true;
}
bool Device::QuitRequested() { return g_Quit; }
void Device::ClearQuitRequest() { g_Quit = false; }

int Device::ApiLevel() { return g_ApiLevel; }
void Device::SetApiLevel(int level) { g_ApiLevel = level; }

std::string Device::CurrentLocale()
{
    // A variable set to an empty string counts as unset: with LC_ALL empty and LANG=ko_KR.UTF-8,
    // the result is ko_KR.UTF-8.
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* v = std::getenv(name); v && *v)
            return v;
    // "C" has no row in the table, so it leads to "Unknown" and the invariant culture.
    return "C";
}

std::string Device::LanguageOfLocale(std::string_view locale)
{
    const LanguageName* l = FindLanguage(locale, nullptr);
    // A row with an empty Language is known only by its culture: "fil_PH" gives "Unknown" here but
    // "Filipino (Philippines)" from CultureOfLocale.
    return l && *l->Language ? l->Language : "Unknown";
}

std::string Device::CultureOfLocale(std::string_view locale)
{
    std::string region;
    const LanguageName* l = FindLanguage(locale, &region);
    if (!l)
        return "Invariant Language (Invariant Country)";
    // "ko_KR" becomes "Korean (South Korea)"; "ko" alone has an empty region, which is not in the
    // map, and stays "Korean".
    auto it = Regions().find(region);
    if (it == Regions().end())
        return l->Culture;
    return std::string(l->Culture) + " (" + it->second + ")";
}

std::string Device::SystemLanguage() { return LanguageOfLocale(CurrentLocale()); }
std::string Device::CultureName() { return CultureOfLocale(CurrentLocale()); }

std::string Device::Identifier(PreferenceStore& store)
{
    std::string id = store.GetString(kIdentifierKey, "");
    if (id.size() == 32 && IsAcceptableAccountId(id))
        return id;
    // 128 random bits from the system, not from the game's seeded source: two devices started with
    // the same --seed must still differ.
    unsigned char bytes[16] {};
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    if (!urandom.read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
        Log::Warning("Device::Identifier - /dev/urandom unreadable; using the clock");
        uint64_t t = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        for (int i = 0; i < 16; ++i)
            bytes[i] = uint8_t((t >> (8 * (i % 8))) ^ (i * 0x9d));
    }
    static const char* kHex = "0123456789abcdef";
    id.clear();
    for (unsigned char b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    if (!store.SetString(kIdentifierKey, id))
        Log::Error("Device::Identifier - could not keep the new identifier");
    return id;
}

bool Device::IsAcceptableAccountId(std::string_view id)
{
    if (id.empty() || id.size() > 64)
        return false;
    // unsigned char matters: isalnum is undefined for the negative values a plain char can hold
    // for bytes above 127.
    for (unsigned char c : id)
        if (!std::isalnum(c))
            return false;
    return true;
}

std::string Device::DataFolder()
{
    // The choice is made once and kept, so later changes to the environment have no effect. An
    // empty variable is passed over like a missing one, and the last resort is relative to the
    // working directory.
    if (g_DataFolder.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            g_DataFolder = std::string(xdg) + "/quillory";
        else if (const char* home = std::getenv("HOME"); home && *home)
            g_DataFolder = std::string(home) + "/.local/share/quillory";
        else
            g_DataFolder = "quillory-data";
    }
    // Runs on every call, which brings back a folder deleted meanwhile; an existing one is not an
    // error. On failure the path is returned all the same, so callers must expect their own file
    // operations to fail.
    std::error_code ec;
    std::filesystem::create_directories(g_DataFolder, ec);
    if (ec)
        Log::Error("Device::DataFolder - cannot create {}: {}", g_DataFolder, ec.message());
    return g_DataFolder;
}

// Takes precedence over the environment. Set it before the first DataFolder call, or earlier
// callers keep the old path; an empty string brings the default choice back.
void Device::SetDataFolder(std::string folder) { g_DataFolder = std::move(folder); }

std::string Device::PackagedContentFolder()
{
    // Unlike DataFolder, this neither remembers the default nor creates the folder.
    return g_PackagedFolder.empty() ? std::string(QUILLORY_BUILD_DIR) + "/packaged" : g_PackagedFolder;
}

void Device::SetPackagedContentFolder(std::string folder) { g_PackagedFolder = std::move(folder); }

int Device::VibrationCount() { return g_Vibrations; }
// Refers to the live variable, so the next OpenURL changes what the caller sees; copy it to
// compare before and after.
const std::string& Device::LastOpenedURL() { return g_LastUrl; }

}
