#pragma once
// A list of RGB colours numbered from 1, with a nearest-colour lookup, the fixed palettes
// (halftone, web-safe, black and white, 16 colours), an optimal palette found by octree
// quantisation of an image, and two file forms: a binary block that may sit anywhere in a file,
// and the "JASC" text form.
#include "imaging/cDIBSection.h"
#include "platform/FileResult.h"

#include <QRgb>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>

namespace qm {

// The progress events of the long-running image operations, delivered synchronously.
struct ProgressEvents {
    std::function<void(int32_t)> InitProgress;  // the largest value Progress will report
    std::function<void(int32_t)> Progress;
    std::function<void(int32_t)> Complete;      // milliseconds the operation took
};

class cPalette {
public:
    struct Entry {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        uint8_t extra = 0;  // never set by the palette itself; a binary file may supply it
        bool operator==(const Entry&) const = default;
    };

    // Listened to by CreateOptimal only.
    ProgressEvents events;

    void Add(uint8_t Red, uint8_t Green, uint8_t Blue);
    // The entry nearest to the colour by the sum of the channel differences; the lower number on
    // equal distances. 0 for an empty palette, and for one whose every entry lies at the greatest
    // distance, 765.
    int32_t ClosestIndex(int Red, int Green, int Blue) const;
    int32_t Count() const { return int32_t(m_entries.size()); }
    // The channels of entry iIndex (1 to Count); -1 for a number outside the palette.
    int Red(int iIndex) const;
    int Green(int iIndex) const;
    int Blue(int iIndex) const;
    QRgb Colour(int iIndex) const;  // black outside the palette
    const QVector<Entry>& Entries() const { return m_entries; }

    void CreateWebSafe();
    void CreateHalfTone();
    void CreateMono();
    void Create16Colour();
    // Fills the palette with at most PalSize colours found by an octree of depth nLevels (1 to 8)
    // over the image's pixels. A depth outside 1 to 8, or colours that cannot be reduced to
    // PalSize, are refused with the reason and leave the entries as they were.
    FileResult<> CreateOptimal(const cDIBSection& cDIB, int32_t PalSize, int nLevels);
    void EraseNodes();
    void Clear();

    // Reads a binary block (a signed count of 1 to 4097, then that many 4-byte entries) at
    // lPosition (the file's start when not positive) and advances lPosition past it. A file that
    // cannot be read, a bad count or a short block are refused with the reason and leave the
    // palette as it was.
    FileResult<> Load(const QString& sFileName, int32_t& lPosition);
    // Writes a new file holding the binary block at lPosition, zeros before it.
    FileResult<> Save(const QString& sFileName, int32_t lPosition) const;
    FileResult<> SaveToJASCFile(const QString& sFileName) const;
    // Every line of exactly three blank-separated numbers becomes an entry; other lines are
    // skipped. A number that is not one, or lies outside 0 to 255, stops the reading, refused
    // with the reason; the entries read before it stay. A file that cannot be read leaves the
    // palette empty.
    FileResult<> LoadFromJASCFile(const QString& sFileName);

    // Pieces of `text` between the delimiters; always at least one.
    static QStringList SplitString(const QString& text, const QString& delimiter);

private:
    struct Node {
        bool leaf = false;
        bool listed = false;
        int64_t redSum = 0, greenSum = 0, blueSum = 0;
        int64_t count = 0;
        std::array<int32_t, 8> children{};
        int32_t link = 0;
    };

    void AddLowSystemColours(int first);
    void AddHighSystemColours(int first);
    void Replace(QVector<Entry> entries);
    void SetEntry(int number, uint8_t r, uint8_t g, uint8_t b);
    void AddColour(int32_t node, int level, uint8_t r, uint8_t g, uint8_t b);
    bool ReduceTree();
    void FreeNode(int32_t node);
    int32_t NewNode();

    QVector<Node> m_nodes;  // index 0 unused
    int32_t m_nodesInUse = 0;
    uint8_t m_levels = 0;
    int32_t m_freeHead = 0;
    int32_t m_leafCount = 0;
    std::array<int32_t, 9> m_levelLists{};  // index 1 to 8
    QVector<Entry> m_entries;                // entry n at index n - 1
    // The lookup divides the colour cube into cells of 16 levels a side. Each cell keeps, in
    // order, the numbers of the entries that can be nearest to a colour in it: those no farther
    // from the cell than the farthest point of the cell from the entry nearest to all of it.
    // Filled by the first lookup in the cell after a change.
    mutable QVector<QVector<int32_t>> m_cells;
    const QVector<int32_t>& Candidates(int Red, int Green, int Blue) const;
};

} // namespace qm
