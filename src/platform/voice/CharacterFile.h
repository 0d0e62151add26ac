#pragma once
#include <QString>
#include <optional>

// A character file (".acf"): an INI file whose section "Genie" names the
// speech backend ("espeak" or "speechd"), the voice and the language.
struct CharacterFile {
    QString backend;
    QString voice;
    QString language;

    // Reads the file; nullopt with a description in error when it is
    // missing, unreadable or has no "Genie" section.
    static std::optional<CharacterFile> read(const QString& path, QString* error);
};
