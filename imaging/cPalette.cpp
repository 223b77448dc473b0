/*
 * Holds colours as entries numbered from 1 and answers nearest-colour lookups through per-cell
 * candidate lists. Every change to the entries discards those lists, and the next lookup rebuilds
 * them. The fixed palettes start from a vector of black entries and overwrite chosen numbers.
 * CreateOptimal builds an octree in an index-addressed node pool with a free list. AddColour walks
 * each pixel down by halving the channel ranges, leaves sum the colours that reach them, and
 * ReduceTree folds nodes whenever the leaves outnumber the wanted size; the leaves' averages
 * become the entries.
 */
#include "imaging/cPalette.h"
#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/UserFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qm {

namespace {

constexpr int kMaxBinaryCount = 4097;
// 16 MiB, the largest JASC file that is read.
constexpr qint64 kMaxTextPaletteSize = 16 << 20;

// The middle of a box edge, min / 2 + max / 2 rounded to the nearest integer, halves to even.
int Mid(int min, int max)
{
    // 0 and 255 sum to 255; 255 >> 1 = 127 is odd, so the middle is 128. 128 and 255 give 191,
    // rounded to 192; 0 and 128 give 64.
    const int sum = min + max;
    int mid = sum >> 1;
    if ((sum & 1) && (mid & 1))
        ++mid;
    return mid;
}

uint8_t MeanOf(int64_t sum, int64_t count)
{
    // Halves round to even under the default rounding mode: 5 over 2 gives 2.
    return uint8_t(std::nearbyint(double(sum) / double(count)));
}

// The refusal of a file that holds no palette (where it is looked for), with the reason.
FileFailure HoldsNoPalette(const QString& file, const QString& where, const QString& why)
{
    return FileFailure{"The file " + QDir::toNativeSeparators(file) + " holds no palette" + where + ": " + why};
}

} // namespace

void cPalette::Add(uint8_t Red, uint8_t Green, uint8_t Blue)
{
    m_entries.append({Red, Green, Blue, 0});
    // The cell lists hold entry numbers judged against the old colours, so they are dropped.
    m_cells.clear();
}

void cPalette::Clear()
{
    Replace({});
}

void cPalette::Replace(QVector<Entry> entries)
{
    m_entries = std::move(entries);
    m_cells.clear();
}

int32_t cPalette::ClosestIndex(int Red, int Green, int Blue) const
{
    // The lowest-numbered entry at the least distance; none at the greatest distance, 765.
    int best = 765;
    int32_t bestIndex = 0;
    // Candidates come in ascending number, so the strict comparison keeps the lowest number among
    // equal distances.
    for (int32_t n : Candidates(Red, Green, Blue)) {
        const Entry& e = m_entries[n - 1];
        const int d = std::abs(Red - e.red) + std::abs(Green - e.green) + std::abs(Blue - e.blue);
        if (d < best) {
            best = d;
            bestIndex = n;
        }
    }
    return bestIndex;
}

const QVector<int32_t>& cPalette::Candidates(int Red, int Green, int Blue) const
{
    constexpr int kSide = 16;
    if (m_cells.isEmpty())
        m_cells.resize(kSide * kSide * kSide);
    const int r = std::clamp(Red, 0, 255) / kSide, g = std::clamp(Green, 0, 255) / kSide,
              b = std::clamp(Blue, 0, 255) / kSide;
    QVector<int32_t>& cell = m_cells[(r * kSide + g) * kSide + b];
    // An empty palette leaves every cell empty, so ClosestIndex sees no candidates and answers 0.
    // With entries present, a cell always gets at least the entry whose farthest distance is
    // smallest.
    if (!cell.isEmpty() || m_entries.isEmpty())
        return cell;
    // Distances from an entry to the nearest and the farthest point of the cell.
    const auto span = [](int v, int low) {
        const int high = low + kSide - 1;
        return std::pair(v < low ? low - v : v > high ? v - high : 0, std::max(std::abs(v - low), std::abs(v - high)));
    };
    QVector<int> nearest(m_entries.size());
    int farthestOfBest = std::numeric_limits<int>::max();
    for (int32_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        const auto [rn, rf] = span(e.red, r * kSide);
        const auto [gn, gf] = span(e.green, g * kSide);
        const auto [bn, bf] = span(e.blue, b * kSide);
        nearest[i] = rn + gn + bn;
        farthestOfBest = std::min(farthestOfBest, rf + gf + bf);
    }
    // Every colour of the cell lies within farthestOfBest of some entry, so an entry whose nearest
    // distance exceeds it can never be closest. Keeping the equal ones keeps ties for the
    // lowest-number rule.
    for (int32_t i = 0; i < m_entries.size(); ++i)
        if (nearest[i] <= farthestOfBest)
            cell.append(i + 1);
    return cell;
}

int cPalette::Red(int iIndex) const
{
    return iIndex >= 1 && iIndex <= Count() ? m_entries[iIndex - 1].red : -1;
}

int cPalette::Green(int iIndex) const
{
    return iIndex >= 1 && iIndex <= Count() ? m_entries[iIndex - 1].green : -1;
}

int cPalette::Blue(int iIndex) const
{
    return iIndex >= 1 && iIndex <= Count() ? m_entries[iIndex - 1].blue : -1;
}

QRgb cPalette::Colour(int iIndex) const
{
    if (iIndex < 1 || iIndex > Count())
        return qRgb(0, 0, 0);
    const Entry& e = m_entries[iIndex - 1];
    return qRgb(e.red, e.green, e.blue);
}

void cPalette::SetEntry(int number, uint8_t r, uint8_t g, uint8_t b)
{
    m_entries[number - 1] = {r, g, b, 0};
    m_cells.clear();
}

void cPalette::AddLowSystemColours(int first)
{
    static const uint8_t colours[7][3] = {{128, 0, 0},   {0, 128, 0},   {128, 128, 0},  {0, 0, 128},
                                          {128, 0, 128}, {0, 128, 128}, {192, 192, 192}};
    SetEntry(first, 0, 0, 0);
    for (int i = 0; i < 7; ++i)
        SetEntry(first + 1 + i, colours[i][0], colours[i][1], colours[i][2]);
}

void cPalette::AddHighSystemColours(int first)
{
    static const uint8_t colours[8][3] = {{128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                          {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 8; ++i)
        SetEntry(first + i, colours[i][0], colours[i][1], colours[i][2]);
}

void cPalette::CreateMono()
{
    Replace(QVector<Entry>(2));
    SetEntry(2, 255, 255, 255);
}

void cPalette::Create16Colour()
{
    Replace(QVector<Entry>(16));
    AddLowSystemColours(1);
    AddHighSystemColours(9);
}

void cPalette::CreateHalfTone()
{
    static const uint8_t levels[5] = {0, 64, 128, 192, 255};
    Replace(QVector<Entry>(256));
    // Red varies fastest: r = 1, g = 0, b = 2 is entry 1 + 1 + 0 + 50 = 52, colour (64, 0, 128).
    // Only entries 1 to 125 are set; 126 to 256 stay black.
    for (int b = 0; b < 5; ++b)
        for (int g = 0; g < 5; ++g)
            for (int r = 0; r < 5; ++r)
                SetEntry(1 + r + 5 * g + 25 * b, levels[r], levels[g], levels[b]);
}

void cPalette::CreateWebSafe()
{
    Replace(QVector<Entry>(256));
    AddLowSystemColours(1);
    // The cube of multiples of 51 has 216 colours; skipping the eight below leaves 208, which fill
    // entries 9 to 216.
    int n = 9;
    for (int b = 0; b <= 255; b += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int r = 0; r <= 255; r += 51) {
                const int sum = r + g + b;
                const int zeros = (r == 0) + (g == 0) + (b == 0);
                // Black, white and the mixes of full channels are among the system colours.
                if (sum == 0 || sum == 765 || (sum == 510 && zeros == 1) || (sum == 255 && zeros == 2))
                    continue;
                SetEntry(n++, uint8_t(r), uint8_t(g), uint8_t(b));
            }
    // Greys 8 to 248 take entries 217 to 247, and the bright system colours take 248 to 255; entry
    // 256 stays black.
    for (int k = 1; k <= 31; ++k)
        SetEntry(216 + k, uint8_t(8 * k), uint8_t(8 * k), uint8_t(8 * k));
    AddHighSystemColours(248);
}

FileResult<> cPalette::CreateOptimal(const cDIBSection& cDIB, int32_t PalSize, int nLevels)
{
    // Refused before any state changes, so the entries and the tree stay as they were.
    if (nLevels < 1 || nLevels > 8)
        return FileFailure{QStringLiteral("An optimal palette's tree depth must be 1 to 8, not %1.").arg(nLevels)};
    m_levels = uint8_t(nLevels);
    QElapsedTimer clock;
    clock.start();

    // Node 1 is the root, reserved by starting the count in use at 1; index 0 means no node in
    // children, links and list heads.
    m_nodes = QVector<Node>(51);
    m_nodesInUse = 1;
    m_freeHead = 0;
    m_leafCount = 0;
    m_levelLists.fill(0);

    const int32_t width = cDIB.hDib() ? cDIB.Width() : 0;
    const int32_t height = cDIB.hDib() ? cDIB.Height() : 0;
    if (events.InitProgress)
        events.InitProgress(cDIB.Height() - 1 + PalSize);
    const int bpl = cDIB.BytesPerScanLine();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* p = cDIB.DIBSectionBitsPtr() + qint64(y) * bpl;
        for (int32_t x = 0; x < width; ++x, p += 3) {
            AddColour(1, 1, p[2], p[1], p[0]);
            // Reducing after every pixel keeps the leaves at most PalSize between pixels.
            // ReduceTree fails only when no inner node is listed, as at depth 1, where the root's
            // children are leaves, so more than PalSize of them is refused.
            while (m_leafCount > PalSize) {
                if (!ReduceTree())
                    return FileFailure{QStringLiteral("Error in reducing nodes")};
            }
        }
        if (events.Progress)
            events.Progress(y);
    }

    // Cleared only once the tree is complete; the entries follow node index order, not colour.
    Clear();
    for (int32_t i = 1; i < m_nodes.size(); ++i) {
        const Node& n = m_nodes[i];
        if (!n.leaf)
            continue;
        Add(MeanOf(n.redSum, n.count), MeanOf(n.greenSum, n.count), MeanOf(n.blueSum, n.count));
        if (events.Progress)
            events.Progress(i);
    }
    if (events.Complete)
        events.Complete(int32_t(clock.elapsed()));
    return {};
}

void cPalette::AddColour(int32_t node, int level, uint8_t r, uint8_t g, uint8_t b)
{
    int minR = 0, maxR = 255, minG = 0, maxG = 255, minB = 0, maxB = 255;
    for (;;) {
        int slot = 0;
        const int midR = Mid(minR, maxR), midG = Mid(minG, maxG), midB = Mid(minB, maxB);
        // A channel above the middle takes the upper half and sets its bit of the slot (red 1,
        // green 2, blue 4): red 200 at the root exceeds 128 and narrows to 128 to 255.
        if (r > midR) { slot |= 1; minR = midR; } else { maxR = midR; }
        if (g > midG) { slot |= 2; minG = midG; } else { maxG = midG; }
        if (b > midB) { slot |= 4; minB = midB; } else { maxB = midB; }

        int32_t child = m_nodes[node].children[slot];
        if (child == 0) {
            child = NewNode();  // may move the pool
            m_nodes[node].children[slot] = child;
            // For an inner node, count counts its children; ReduceTree overwrites it with the
            // colour count when the node becomes a leaf.
            ++m_nodes[node].count;
            Node& fresh = m_nodes[child];
            fresh.leaf = level == m_levels;
            fresh.redSum = fresh.greenSum = fresh.blueSum = 0;
            fresh.count = 0;
            fresh.link = 0;
        }
        Node& c = m_nodes[child];
        if (c.leaf) {
            if (c.count == 0)
                ++m_leafCount;
            ++c.count;
            c.redSum += r;
            c.greenSum += g;
            c.blueSum += b;
            return;
        }
        // Each inner node joins its level's list once, at the head, so ReduceTree folds the most
        // recently listed node of the deepest level first.
        if (!c.listed) {
            c.link = m_levelLists[level];
            m_levelLists[level] = child;
            c.listed = true;
        }
        node = child;
        ++level;
    }
}

bool cPalette::ReduceTree()
{
    int level = m_levels;
    // At the deepest listed level every child is a leaf, since an inner child would be listed one
    // level deeper.
    while (level >= 1 && m_levelLists[level] == 0)
        --level;
    if (level < 1)
        return false;
    const int32_t index = m_levelLists[level];
    m_levelLists[level] = m_nodes[index].link;

    int64_t r = 0, g = 0, b = 0, count = 0;
    for (int slot = 0; slot < 8; ++slot) {
        const int32_t child = m_nodes[index].children[slot];
        if (child == 0)
            continue;
        const Node& c = m_nodes[child];
        r += c.redSum;
        g += c.greenSum;
        b += c.blueSum;
        count += c.count;
        FreeNode(child);
        // Each freed child removes a leaf, and the node itself is counted once below, so folding
        // three children lowers the count by 2.
        --m_leafCount;
        m_nodes[index].children[slot] = 0;
    }
    ++m_leafCount;
    Node& n = m_nodes[index];
    n.redSum = r;
    n.greenSum = g;
    n.blueSum = b;
    n.count = count;
    // listed stays set, so AddColour never lists the node again; as a leaf it ends the descent
    // anyway.
    n.leaf = true;
    return true;
}

void cPalette::FreeNode(int32_t node)
{
    Node& n = m_nodes[node];
    // Pushed on the free list through link. Losing leaf hides the node from the final scan of
    // CreateOptimal, and clearing listed lets a reused node be listed again.
    n.link = m_freeHead;
    m_freeHead = node;
    n.leaf = false;
    n.listed = false;
    --m_nodesInUse;
}

int32_t cPalette::NewNode()
{
    ++m_nodesInUse;
    // With the free list empty, the nodes in use are exactly 1 to m_nodesInUse, so the new node
    // takes that index. Taking node 51 from a pool of 51 slots (0 to 50) grows it to round(51 *
    // 1.1) + 1 = 57.
    if (m_freeHead == 0) {
        const int32_t index = m_nodesInUse;
        if (m_nodes.size() - 1 < index)
            m_nodes.resize(qsizetype(std::nearbyint(m_nodesInUse * 1.1)) + 1);
        return index;
    }
    const int32_t index = m_freeHead;
    Node& n = m_nodes[index];
    m_freeHead = n.link;
    n.children.fill(0);
    return index;
}

void cPalette::EraseNodes()
{
    m_nodes.clear();
    m_freeHead = 0;
}

FileResult<> cPalette::Load(const QString& sFileName, int32_t& lPosition)
{
    // Only the block at the position is read, so the file may be of any size; it must be a
    // regular file, though, never a pipe or device.
    QFile file;
    if (FileResult<> opened = OpenUserFile(sFileName, std::numeric_limits<qint64>::max(), file); !opened)
        return opened;
    const auto refused = [&sFileName](const QString& why) { return HoldsNoPalette(sFileName, " at that place", why); };
    if (lPosition > 0) {
        if (!file.seek(lPosition))
            return refused(file.errorString());
    } else {
        lPosition = 0;
    }
    const QByteArray head = file.read(4);
    if (head.size() != 4)
        return refused(QStringLiteral("the file ends before the palette's size."));
    const int32_t count = qFromLittleEndian<int32_t>(head.constData());
    // Entries are replaced only after the whole block is read and checked.
    if (count < 1 || count > kMaxBinaryCount)
        return refused(QStringLiteral("its size, %1, is not one of 1 to %2.").arg(count).arg(kMaxBinaryCount));
    const QByteArray block = file.read(qint64(count) * 4);
    if (block.size() != count * 4)
        return refused(QStringLiteral("the file ends within the palette."));
    QVector<Entry> entries(count);
    for (int32_t i = 0; i < count; ++i) {
        const char* e = block.constData() + 4 * i;
        entries[i] = {uint8_t(e[0]), uint8_t(e[1]), uint8_t(e[2]), uint8_t(e[3])};
    }
    Replace(entries);
    // 16 entries read from position 0 leave lPosition at 4 + 64 = 68, ready for a following block.
    lPosition += 4 + count * 4;
    return {};
}

FileResult<> cPalette::Save(const QString& sFileName, int32_t lPosition) const
{
    // Zeros before the block.
    QByteArray file(qsizetype(qMax(lPosition, 0)) + 4, '\0');
    // The count fills the last 4 of max(lPosition, 0) + 4 bytes: position 10 puts it at bytes 10
    // to 13 and the entries from 14, where Load reads them. The whole file is replaced.
    qToLittleEndian<int32_t>(Count(), file.data() + file.size() - 4);
    for (const Entry& e : m_entries) {
        const char bytes[4] = {char(e.red), char(e.green), char(e.blue), char(e.extra)};
        file.append(bytes, 4);
    }
    return WriteFileAtomically(sFileName, file);
}

FileResult<> cPalette::SaveToJASCFile(const QString& sFileName) const
{
    // The lines JASC, 0100 and the count are single pieces, which LoadFromJASCFile skips like any
    // line without three pieces. The extra byte is not written.
    QByteArray text = "JASC\r\n0100\r\n" + QByteArray::number(Count());
    for (const Entry& e : m_entries)
        text += "\r\n" + QByteArray::number(e.red) + ' ' + QByteArray::number(e.green) + ' ' +
                QByteArray::number(e.blue);
    return WriteFileAtomically(sFileName, text);
}

FileResult<> cPalette::LoadFromJASCFile(const QString& sFileName)
{
    Clear();
    const FileResult<QByteArray> bytes = ReadUserFile(sFileName, kMaxTextPaletteSize);
    if (!bytes)
        return FileFailure{bytes.error()};
    const QString text = QString::fromLatin1(*bytes);
    // Only CR LF ends a line; with bare LF endings the whole text reads as one line.
    for (const QString& line : SplitString(text, "\r\n")) {
        const QStringList pieces = SplitString(line, " ");
        if (pieces.size() != 3)
            continue;
        uint8_t channel[3];
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            const double value = pieces[i].trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(value))
                return HoldsNoPalette(sFileName, QString(), "\"" + pieces[i] + "\" is not a number.");
            // 254.5 rounds to 254, 255.4 to 255 and -0.4 to 0, and all of them are accepted.
            const double rounded = std::nearbyint(value);
            if (rounded < 0 || rounded > 255)
                return HoldsNoPalette(sFileName, QString(), pieces[i].trimmed() + " is not one of 0 to 255.");
            channel[i] = uint8_t(rounded);
        }
        Add(channel[0], channel[1], channel[2]);
    }
    return {};
}

QStringList cPalette::SplitString(const QString& text, const QString& delimiter)
{
    return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace qm
