#pragma once

#include <string>
#include <vector>

#include "game/base/singleton.h"

/// The interface languages, by the value stored under "language".
enum LANGUAGE_TYPE : int {
    LANGUAGE_NONE = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_ENGLISH = 2,
    LANGUAGE_ARABIC = 3,
    LANGUAGE_PORTUGUESE = 4,
    LANGUAGE_SPANISH = 5,
    LANGUAGE_VIETNAMESE = 6,
    LANGUAGE_INDONESIAN = 7,
    LANGUAGE_RUSSIAN = 8,
    LANGUAGE_FRENCH = 9,
    LANGUAGE_KOREAN = 10,
    LANGUAGE_JAPANESE = 11,
    LANGUAGE_THAI = 12,
    LANGUAGE_GERMAN = 13,
};

/// The interface language: the stored one, else the device's as the host reports it, with the texts of
/// that language's file: Chinese without texts until one is applied. It keeps its own key in the store.
class LanguageManager final : public Singleton<LanguageManager> {
public:
    /// One text of a language file.
    struct Entry {
        std::string id;
        std::string info;
    };

    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    /// The language file of a value: "language/language_" + its part + ".xml"; no part outside 1 to 13.
    static std::string getLanguageFileName(int language);
    /// The store's key of the language.
    static constexpr const char* kLanguageKey = "language";

    /// Whether a value is one of the languages, 1 to 13.
    static bool isLanguage(int value);
    /// Applies a language, loads its file and stores it; a value past the known ones is kept as it is,
    /// with no texts. LANGUAGE_NONE asks the host instead, once: an answer of LANGUAGE_NONE again keeps
    /// the current one, storing nothing.
    void setCurrentLanguage(int value);
    /// The start-up read: applies the stored language (none stored asks the host).
    void onReadLocal();
    /// Replaces the texts with those of the current language's file; a missing file gives none.
    void onReadLanguage();
    /// The current LANGUAGE_TYPE value.
    int getCurrentLanguage() const { return currentLanguage_; }
    /// The text of the first entry with that id; "" when none has it.
    std::string getInfo(const std::string& id) const;
    /// The texts loaded, in file order.
    const std::vector<Entry>& getEntries() const { return entries_; }

private:
    friend class Singleton<LanguageManager>;
    LanguageManager() = default;

    // Asks the host for the device language, unless this is already the host's answer.
    void askHost();

    int currentLanguage_ = LANGUAGE_CHINESE;
    std::vector<Entry> entries_;
    bool askingHost_ = false;
};
