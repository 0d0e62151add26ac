#pragma once
#include <QString>
#include <functional>

class QComboBox;
class TextPane;

// Says what the caret moved over in one of the pane's text fields: the
// characters passed within a line, or the whole line on arrival at another
// line. The three fields (text pane, address box, links list) share one
// reader, so moving between them reads the whole text of the field entered.
class CaretReader {
public:
    using Announce = std::function<void(const QString&)>;

    // What a field reports after a key: its current line's text, the line's
    // number and the caret position within the line.
    struct Field {
        QString text;
        int lineNumber = 0;
        int position = 0;
    };

    // Line numbers that are requests rather than lines.
    static constexpr int kRepeatLine = -1;
    static constexpr int kWordAtLastPosition = -2;
    // The line numbers of the two combo boxes, each a single line.
    static constexpr int kAddressBoxLine = 0;
    static constexpr int kLinksListLine = 1;

    explicit CaretReader(Announce announce);

    // Compares the reading with the previous one and announces the difference;
    // line -1 repeats the last line, -2 says the word at the last position.
    void readMove(const QString& text, int line, int position);
    // Takes the field as it is now for the last reading, saying nothing: its
    // focus announcement has already said it.
    void follow(const Field& field);
    // The focus arrives in the field: its whole line is what is said (the
    // caller says it). Returns that line and takes the field as the last
    // reading.
    QString arrive(const Field& field);

    // The readings of the three fields. A line of the text pane is a line
    // as the pane shows it (a wrapped line).
    static Field readTextPane(const TextPane& text);
    static Field readAddressBox(const QComboBox& box);
    static Field readLinksList(const QComboBox& box);

    int lastLineNumber() const { return m_lastLine; }
    int lastPosition() const { return m_lastPosition; }
    QString lastLineText() const { return m_lastText; }

private:
    void say(const QString& text) const;

    Announce m_announce;
    int m_lastLine = 0;
    int m_lastPosition = 0;
    QString m_lastText;
};
