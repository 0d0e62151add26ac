#pragma once
#include <QString>
#include <optional>

// A character file (".acf"): an INI file whose section "Genie" names the
// speech backend ("espeak" or "speechd"), the voice and the language.
struct CharacterFile {
    QString backend;
    QString voice;
    QString language;

    // A character file is a few lines; the names in it are short.
    static constexpr qint64 kMaxFileBytes = 64 * 1024;
    static constexpr int kMaxValueLength = 100;

    // Reads the file; nullopt with a description in error when it is
    // missing, unreadable, too large, has no "Genie" section or a name
    // longer than kMaxValueLength. Control characters in names read as blanks.
    static std::optional<CharacterFile> read(const QString& path, QString* error);
};
