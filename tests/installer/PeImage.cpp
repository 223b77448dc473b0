/*
 * Parses the bytes of a Windows program or library into a PeImage without reading outside them.
 * Reader returns 0 for any number that does not fit in the file and an empty text for a bad
 * offset, so a cut or malformed file leaves fields empty instead of faulting. Read checks the
 * headers and loads the section table into the Reader. Every later lookup turns a relative virtual
 * address into a file offset through Reader::At. Imports, exports and the version resource are
 * read in that order: FindResource walks the resource tree to the version data, and
 * ReadVersionNode recurses through its nodes to fill the image.
 */
#include "PeImage.h"

#include <QtEndian>

#include <vector>

namespace qm::test {

namespace {

// A section's virtual address, its extent (the larger of its size in memory and in the file), and
// the file offset of its data.
struct Section {
    quint32 Address, Size, Offset;
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

    // Negative offsets and sizes are rejected, so the -1 that At returns never reads; each reader
    // below gives 0 unless all its bytes lie inside the file.
    bool Has(qint64 offset, qint64 size) const { return offset >= 0 && size >= 0 && offset + size <= bytes_.size(); }
    quint16 U16(qint64 offset) const { return Has(offset, 2) ? qFromLittleEndian<quint16>(bytes_.constData() + offset) : 0; }
    quint32 U32(qint64 offset) const { return Has(offset, 4) ? qFromLittleEndian<quint32>(bytes_.constData() + offset) : 0; }
    quint64 U64(qint64 offset) const { return Has(offset, 8) ? qFromLittleEndian<quint64>(bytes_.constData() + offset) : 0; }

    QString Text(qint64 offset) const
    {
        // Reads up to the next NUL; with no NUL, or at a negative offset, the text is empty.
        const qint64 end = offset >= 0 ? bytes_.indexOf('\0', offset) : -1;
        return end < 0 ? QString() : QString::fromLatin1(bytes_.mid(offset, end - offset));
    }
    // A NUL-terminated UTF-16 text and the offset after its NUL.
    QString WideText(qint64 offset, qint64& after) const
    {
        QString text;
        while (Has(offset, 2) && U16(offset) != 0) {
            text += QChar(U16(offset));
            offset += 2;
        }
        // Points past the NUL, or two past the end of the file when no NUL was found.
        after = offset + 2;
        return text;
    }

    // Read fills this before any call to At; an address outside every section maps to -1.
    std::vector<Section> Sections;
    // The file offset of a relative virtual address, or -1.
    qint64 At(quint32 rva) const
    {
        for (const auto& s : Sections)
            if (rva >= s.Address && rva < s.Address + s.Size)
                return qint64(rva - s.Address) + s.Offset;
        return -1;
    }

private:
    const QByteArray& bytes_;
};

// Rounds up to a multiple of 4: 13 gives 16, and 16 stays 16.
qint64 Align4(qint64 offset) { return (offset + 3) & ~qint64(3); }

QString Version(quint32 high, quint32 low)
{
    return QStringLiteral("%1.%2.%3.%4").arg(high >> 16).arg(high & 0xFFFF).arg(low >> 16).arg(low & 0xFFFF);
}

// One node of the version resource (length, value length, type, key, value, children); collects the
// fixed version numbers and the strings of the string tables.
void ReadVersionNode(const Reader& r, qint64 offset, int depth, PeImage& image)
{
    // A node's first word is its length in bytes, so end bounds its children.
    const qint64 end = offset + r.U16(offset);
    const quint16 valueLength = r.U16(offset + 2);
    const bool text = r.U16(offset + 4) == 1;
    qint64 after = 0;
    const QString key = r.WideText(offset + 6, after);
    const qint64 value = Align4(after);
    // Only the root carries the fixed version numbers, and only when its value is long enough and
    // opens with the expected signature.
    if (depth == 0 && valueLength >= 52 && r.U32(value) == 0xFEEF04BD) {
        image.FileVersion = Version(r.U32(value + 8), r.U32(value + 12));
        image.ProductVersion = Version(r.U32(value + 16), r.U32(value + 20));
    }
    // Text nodes three levels down are the string-table entries; a later table's key overwrites an
    // earlier one.
    if (depth == 3 && text) {
        image.VersionStrings[key] = valueLength ? r.WideText(value, after) : QString();
        return;
    }
    // A text value's length counts UTF-16 units, so it takes twice as many bytes.
    qint64 child = Align4(value + (text ? 2 * valueLength : valueLength));
    // A child of zero length ends the walk, since stepping by it would never advance.
    while (child < end && r.Has(child, 6) && r.U16(child) > 0) {
        ReadVersionNode(r, child, depth + 1, image);
        child = Align4(child + r.U16(child));
    }
}

// The data of the first resource of a type, or -1.
qint64 FindResource(const Reader& r, qint64 root, quint32 type, quint32& size)
{
    // The three levels are type, name and language. At the type level only entries with a numeric
    // ID, those after the named ones, are compared; the lower levels take their first entry.
    qint64 directory = root;
    for (int level = 0; level < 3; ++level) {
        const int named = r.U16(directory + 12);
        const int count = named + r.U16(directory + 14);
        qint64 entry = -1;
        for (int i = 0; i < count && entry < 0; ++i) {
            const qint64 e = directory + 16 + 8 * i;
            if (level > 0 || (i >= named && r.U32(e) == type))
                entry = e;
        }
        if (entry < 0)
            return -1;
        const quint32 target = r.U32(entry + 4);
        // The first two levels must point to a further directory (high bit set); otherwise there
        // is no data to find.
        if (level < 2 && !(target & 0x80000000u))
            return -1;
        directory = root + (target & 0x7FFFFFFFu);
    }
    // This is now the data entry: its first number is the data's address, its second the size.
    size = r.U32(directory + 4);
    return r.At(r.U32(directory));
}

} // namespace

std::optional<PeImage> PeImage::Read(const QByteArray& bytes)
{
    Reader r(bytes);
    if (r.U16(0) != 0x5A4D)
        return std::nullopt;
    // Every header below is located from the offset stored here.
    const qint64 pe = r.U32(0x3C);
    if (r.U32(pe) != 0x00004550)
        return std::nullopt;
    PeImage image;
    image.Machine = r.U16(pe + 4);
    const int sectionCount = r.U16(pe + 6);
    const qint64 optional = pe + 24;
    image.Characteristics = r.U16(pe + 22);
    image.Magic = r.U16(optional);
    // PE32+ has wider fields, which moves the data directories and doubles the size of each import
    // thunk.
    const bool wide = image.Magic == 0x20b;
    if (image.Magic != 0x10b && !wide)
        return std::nullopt;
    image.Subsystem = r.U16(optional + 68);
    const qint64 directories = optional + (wide ? 112 : 96);
    for (int i = 0; i < sectionCount; ++i) {
        // The section table begins after the optional header, whose size comes from the file
        // header; each entry is 40 bytes.
        const qint64 s = optional + r.U16(pe + 20) + 40 * i;
        r.Sections.push_back({r.U32(s + 12), qMax(r.U32(s + 8), r.U32(s + 16)), r.U32(s + 20)});
    }

    // Import descriptors are 20 bytes each. The list ends at a descriptor whose name address is
    // zero, or when the table leaves the sections.
    for (qint64 d = r.At(r.U32(directories + 8)); d >= 0 && r.U32(d + 12) != 0; d += 20) {
        // Creating the entry first lists a library even when it takes every function by ordinal.
        QStringList& functions = image.Imports[r.Text(r.At(r.U32(d + 12))).toLower()];
        // When the first thunk table's address is zero, the second table is used instead.
        const quint32 lookup = r.U32(d) ? r.U32(d) : r.U32(d + 16);
        for (qint64 t = r.At(lookup); t >= 0; t += wide ? 8 : 4) {
            const quint64 thunk = wide ? r.U64(t) : r.U32(t);
            if (thunk == 0)
                break;
            const bool byOrdinal = wide ? (thunk >> 63) != 0 : (thunk & 0x80000000u) != 0;
            if (!byOrdinal)
                functions << r.Text(r.At(quint32(thunk)) + 2);
        }
    }

    const qint64 exports = r.At(r.U32(directories));
    if (r.U32(directories) && exports >= 0) {
        // Only names are collected; their count and the table of name addresses come from the
        // export directory.
        const qint64 names = r.At(r.U32(exports + 32));
        for (quint32 i = 0; i < r.U32(exports + 24); ++i)
            image.Exports << r.Text(r.At(r.U32(names + 4 * i)));
    }

    const qint64 resources = r.At(r.U32(directories + 16));
    quint32 size = 0;
    const qint64 version = resources >= 0 ? FindResource(r, resources, 16, size) : -1;
    if (version >= 0 && r.Has(version, size))
        ReadVersionNode(r, version, 0, image);
    return image;
}

} // namespace qm::test
