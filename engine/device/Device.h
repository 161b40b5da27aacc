#pragma once
// What the game asks of the phone it runs on, answered honestly on a desktop: vibration and URLs are
// logged (URLs and mail are handed to xdg-open when it is installed), the language and culture come
// from the locale variables, folders from the command line or the XDG defaults.
// Threads: the frame thread, except IsAcceptableAccountId, a check of the text alone that the game
// server's HTTP threads call.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

class Device {
public:
    static void Vibrate(int milliseconds = 400);
    /// Opens a web address in the system's browser. Only http, https and mailto addresses are handed
    /// on; the address is always logged. Returns whether it was handed to an opener.
    static bool OpenURL(const std::string& url);
    /// Opens the mail composer with a prepared mailto: address.
    static bool ComposeMail(const std::string& mailtoUrl) { return OpenURL(mailtoUrl); }
    /// Asks the app to quit at the end of this frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    /// The Android API level the game reasons about; a setting on the desktop.
    static int ApiLevel();
    static void SetApiLevel(int level);

    /// The device language as an English name ("Korean", "English", …), "Unknown" when none fits.
    static std::string SystemLanguage();
    /// The English name of the regional culture ("Korean (South Korea)", "Filipino (Philippines)").
    static std::string CultureName();
    /// Maps a POSIX locale ("ko_KR.UTF-8", "fil_PH", "C") to the two names above.
    static std::string LanguageOfLocale(std::string_view locale);
    static std::string CultureOfLocale(std::string_view locale);
    /// The locale in force: LC_ALL, then LC_MESSAGES, then LANG.
    static std::string CurrentLocale();

    /// The device identifier: 32 hexadecimal digits, made once and kept in the store under kIdentifierKey.
    static std::string Identifier(PreferenceStore& store);
    static constexpr const char* kIdentifierKey = "Quillory.DeviceIdentifier";
    /// An identifier given to restore an account: letters and digits only, 1 to 64 of them.
    static bool IsAcceptableAccountId(std::string_view id);

    /// The app's private data folder (--data-dir, else $XDG_DATA_HOME/quillory, else
    /// ~/.local/share/quillory); created on first use.
    static std::string DataFolder();
    static void SetDataFolder(std::string folder);
    /// Where the content the app ships with lies (the packer's output folder).
    static std::string PackagedContentFolder();
    static void SetPackagedContentFolder(std::string folder);

    /// Counts of what was asked, for tests of screens that vibrate or open addresses.
    static int VibrationCount();
    static const std::string& LastOpenedURL();
};

}
