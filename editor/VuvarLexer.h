#pragma once
// Syntax colouring of VUVAR code windows. The styling itself is a pure function over the
// document's bytes (code page 0, any byte value); VuvarLexer feeds it from a QsciScintilla view.
// Every token ends at the end of its line, so styling may start at any line start.
#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The style numbers the code window colours.
enum class VuvarStyle : char {
    Default = 0,     // identifiers, blanks, line ends and bytes that are no token
    Comment = 1,     // ' or rem to the end of the line
    Number = 2,      // 12, 1.5, .5, 1.5e-3
    Keyword = 3,     // a word in the keyword list
    String = 4,      // "text", quotes included
    Handle = 5,      // #main.button1
    RadixNumber = 6, // &hFF, &o17
    Operator = 7,    // punctuation and operators
    BranchLabel = 8, // [label]
};

// The language's keywords, matched regardless of case. Built from a blank-separated list of
// words; an entry such as "abs(" names a word that is a keyword only before an opening paren.
class KeywordSet {
public:
    KeywordSet() = default;
    explicit KeywordSet(std::string_view list);

    // One instance per distinct list while anyone holds it, so all code windows share it.
    static std::shared_ptr<const KeywordSet> shared(const QByteArray& list);

    // Whether `word` (any case) is listed; with `beforeParen`, whether "word(" is listed.
    bool contains(std::string_view word, bool beforeParen = false) const;

private:
    // Where a listed word lies in m_words; `size` 0 marks a free slot.
    struct Slot {
        quint32 at = 0;
        quint8 size = 0;
        quint8 tag = 0;  // the top byte of the word's hash, compared before the word itself
    };
    bool Find(const char* lower, size_t size, quint64 hash) const;

    std::string m_words;       // the listed words, lower-cased, one after another
    std::vector<Slot> m_slots; // open addressing by the words' hashes: a power of two, at most half used
    // By length, the bits of the first and of the last bytes of the words listed (see MaskBit):
    // a word whose bits are not there is none of them.
    std::array<quint64, 66> m_firsts{}, m_lasts{};
};

// Writes one VuvarStyle byte into `styles` for each of the `length` bytes of `text`.
// `text` must begin at a line start.
void StyleVuvarText(const char* text, qsizetype length, const KeywordSet& keywords, char* styles);

class VuvarLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    explicit VuvarLexer(QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;
    const char* wordCharacters() const override;
    using QsciLexerCustom::defaultColor;
    QColor defaultColor(int style) const override;
    using QsciLexerCustom::defaultFont;
    QFont defaultFont(int style) const override;

    // Replaces the keyword list (blank, tab or line-end separated) and recolours the view.
    void setKeywords(const QString& list);

    void styleText(int start, int end) override;

private:
    std::shared_ptr<const KeywordSet> m_keywords;
    std::unique_ptr<char[]> m_styles;  // the styles of a stretch of text, on their way to the view
};

} // namespace qm
