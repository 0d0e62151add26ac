#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

// A bookmarks file in the Netscape bookmark format, the HTML that every
// browser exports ("<DT><H3>folder</H3><DL>...</DL>", "<DT><A HREF=...>"),
// read into a tree. The reading is forgiving: unclosed or stray tags,
// missing lists and binary bytes still give the bookmarks that can be told
// apart. It never fails and never grows without bound: the depth of folders
// and the number of entries are capped.
struct Bookmark {
    QString title;          // entities decoded, blanks simplified
    QString address;        // the HREF as written; empty for a folder
    bool isFolder = false;
    std::vector<Bookmark> children;
};

struct BookmarksFile {
    // Folders deeper than this are merged into their parent.
    static constexpr int kMaxDepth = 16;
    // Entries (bookmarks and folders) read at most.
    static constexpr int kMaxEntries = 100000;

    Bookmark root;             // the file's top list, a folder
    int separators = 0;        // <HR>s, which a folder of files cannot keep
    int mergedFolders = 0;     // folders merged into their parent for depth
    int droppedEntries = 0;    // entries past kMaxEntries

    static BookmarksFile parse(const QByteArray& content);
    // The file's text: UTF-8 (the format's usual encoding) unless a byte
    // order mark or the declared charset says otherwise and the bytes are
    // not UTF-8.
    static QString decode(const QByteArray& content);
};
