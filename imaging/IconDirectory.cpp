/*
 * Reads icon directories straight from a file's bytes. For an icon file, that means the entries of
 * its header. For a program, it means the resource tree of a 32- or 64-bit image or the resource
 * table of a 16-bit one. Every read goes through Bytes, which fails instead of running past the
 * end, and PeImage turns relative addresses into file offsets through the section table. For a
 * program, only group blocks and numbered icon blocks are recorded; IconImagesOf later parses a
 * group and matches its ids against iconImages. Failures return a FileFailure carrying one of the
 * two messages.
 */
#include "imaging/IconDirectory.h"

#include <QtEndian>

namespace qm {

namespace {

const char* const kNotAnIconFile = "The file is neither an icon file nor a Windows program or library.";
const char* const kDamaged = "The file is damaged or cut short.";

constexpr quint16 kIconType = 3;
constexpr quint16 kGroupIconType = 14;
constexpr int kGroupHeader = 6;
constexpr int kGroupEntry = 14;
constexpr int kFileEntry = 16;
constexpr quint32 kMaxSections = 96;  // as many as Windows loads

// Little-endian reads that fail, instead of reading past the end, for any offset.
class Bytes {
public:
    explicit Bytes(QByteArrayView data) : m_data(data) {}
    qint64 Size() const { return m_data.size(); }
    bool Has(qint64 offset, qint64 length) const
    {
        // Compares length against what is left after offset rather than adding the two, so huge
        // values cannot overflow. An offset equal to Size with length 0 still passes.
        return offset >= 0 && length >= 0 && offset <= Size() && length <= Size() - offset;
    }
    bool U8(qint64 offset, quint32& out) const
    {
        if (!Has(offset, 1))
            return false;
        out = uchar(m_data[offset]);
        return true;
    }
    bool U16(qint64 offset, quint32& out) const
    {
        if (!Has(offset, 2))
            return false;
        out = qFromLittleEndian<quint16>(m_data.data() + offset);
        return true;
    }
    bool U32(qint64 offset, quint32& out) const
    {
        if (!Has(offset, 4))
            return false;
        out = qFromLittleEndian<quint32>(m_data.data() + offset);
        return true;
    }

private:
    QByteArrayView m_data;
};

FileFailure Refused(const char* why)
{
    return FileFailure{QString::fromLatin1(why)};
}

// The sections of a 32- or 64-bit program map its relative addresses to file offsets.
struct Section {
    quint32 address = 0;
    quint32 rawSize = 0;
    quint32 rawOffset = 0;
};

class PeImage {
public:
    // Keeps only a reference to bytes, so the Bytes object must outlive this PeImage.
    PeImage(const Bytes& bytes, QVector<Section> sections) : m_bytes(bytes), m_sections(std::move(sections)) {}

    // The file offset of `length` bytes at relative address `rva`, or -1 when they are not all
    // in one section's data within the file.
    qint64 Offset(quint32 rva, qint64 length) const
    {
        for (const Section& s : m_sections) {
            // A section holds rva when rva minus address is below rawSize, so sections with no raw
            // data never match. The first section that holds rva decides the result.
            if (rva < s.address || qint64(rva) - s.address >= s.rawSize)
                continue;
            const qint64 within = qint64(rva) - s.address;
            const qint64 offset = qint64(s.rawOffset) + within;
            // The whole range must lie within what remains of this one section's raw data and
            // within the file; a range that runs on into the next section gives -1.
            if (length > qint64(s.rawSize) - within || !m_bytes.Has(offset, length))
                return -1;
            return offset;
        }
        return -1;
    }
    const Bytes& File() const { return m_bytes; }

private:
    const Bytes& m_bytes;
    QVector<Section> m_sections;
};

// One entry of a resource directory: its number (or name), and where it leads.
struct ResourceEntry {
    quint32 name = 0;
    quint32 target = 0;
    // In each field, the high bit is a flag and the low 31 bits are an id or an offset within the
    // resource section.
    bool named() const { return name & 0x80000000u; }
    bool directory() const { return target & 0x80000000u; }
    quint32 offset() const { return target & 0x7fffffffu; }
};

// The entries of the directory at `offset` in the resource section starting at `base`; false
// when the directory does not lie within the file.
bool DirectoryEntries(const PeImage& pe, quint32 base, quint32 offset, QVector<ResourceEntry>& out)
{
    // The sum is formed in 64 bits so that a base plus offset wrapping past 32 bits is refused
    // rather than wrapped.
    const quint64 rva = quint64(base) + offset;
    if (rva > 0xffffffffu)
        return false;
    // Only the 16-byte header is checked first, so that the named and numbered counts at 12 and 14
    // can be read; the header and 8 bytes per entry are then checked together.
    const qint64 at = pe.Offset(quint32(rva), 16);
    quint32 named = 0, numbered = 0;
    if (at < 0 || !pe.File().U16(at + 12, named) || !pe.File().U16(at + 14, numbered))
        return false;
    const qint64 count = qint64(named) + numbered;
    const qint64 entries = pe.Offset(quint32(rva), 16 + 8 * count);
    if (entries < 0)
        return false;
    out.resize(count);
    for (qint64 i = 0; i < count; ++i) {
        // These reads are not checked one by one because the range was verified above.
        pe.File().U32(entries + 16 + 8 * i, out[i].name);
        pe.File().U32(entries + 20 + 8 * i, out[i].target);
    }
    return true;
}

// The data of the first language of a resource: its block in the file.
bool ResourceData(const PeImage& pe, quint32 base, const ResourceEntry& resource, FileBlock& out)
{
    QVector<ResourceEntry> languages;
    // The resource entry must lead to its language directory, and only the first language is used.
    // An empty language list gives false.
    if (!resource.directory() || !DirectoryEntries(pe, base, resource.offset(), languages) || languages.isEmpty())
        return false;
    const ResourceEntry& first = languages.first();
    if (first.directory())
        return false;
    // The leaf holds the data's address and, at +4, its size. That address is relative to the
    // image, not to the resource section, so it is passed to Offset as it stands.
    const quint64 rva = quint64(base) + first.offset();
    const qint64 at = rva > 0xffffffffu ? -1 : pe.Offset(quint32(rva), 16);
    quint32 dataRva = 0, size = 0;
    if (at < 0 || !pe.File().U32(at, dataRva) || !pe.File().U32(at + 4, size))
        return false;
    const qint64 data = pe.Offset(dataRva, size);
    if (data < 0)
        return false;
    out = {data, size};
    return true;
}

FileResult<IconDirectory> ReadPe(const Bytes& file, qint64 header)
{
    quint32 sectionCount = 0, optionalSize = 0, magic = 0;
    // From the signature, the section count is at +6, the optional header size at +20, and the
    // optional header itself at +24.
    if (!file.U16(header + 6, sectionCount) || !file.U16(header + 20, optionalSize))
        return Refused(kDamaged);
    const qint64 optional = header + 24;
    if (!file.U16(optional, magic) || (magic != 0x10b && magic != 0x20b))
        return Refused(kDamaged);
    // Only the two accepted magic values are read, and each puts the directory count at a
    // different offset.
    const qint64 countAt = optional + (magic == 0x10b ? 92 : 108);
    quint32 directoryCount = 0, resourceRva = 0, resourceSize = 0;
    // The resource table is the third data directory.
    const qint64 resourceAt = countAt + 4 + 2 * 8;
    // A program with fewer than three directories, or whose optional header ends before the
    // resource entry, has no resources; it gives an empty directory, not a refusal.
    if (!file.U32(countAt, directoryCount) || directoryCount < 3 || resourceAt + 8 > optional + optionalSize)
        return IconDirectory();
    if (!file.U32(resourceAt, resourceRva) || !file.U32(resourceAt + 4, resourceSize))
        return Refused(kDamaged);
    if (resourceRva == 0 || resourceSize == 0)
        return IconDirectory();

    // The section table follows the optional header, with 40 bytes a section: address at +12, raw
    // size at +16, raw offset at +20.
    const qint64 table = optional + optionalSize;
    if (sectionCount > kMaxSections || !file.Has(table, 40 * qint64(sectionCount)))
        return Refused(kDamaged);
    QVector<Section> sections(sectionCount);
    for (quint32 i = 0; i < sectionCount; ++i) {
        file.U32(table + 40 * i + 12, sections[i].address);
        file.U32(table + 40 * i + 16, sections[i].rawSize);
        file.U32(table + 40 * i + 20, sections[i].rawOffset);
    }
    const PeImage pe(file, sections);

    QVector<ResourceEntry> types;
    if (!DirectoryEntries(pe, resourceRva, 0, types))
        return Refused(kDamaged);
    IconDirectory result;
    bool seenIcons = false, seenGroups = false;
    // Only numbered types that lead to directories count, and only the first icon type and the
    // first group-icon type; later duplicates are skipped.
    for (const ResourceEntry& type : types) {
        if (type.named() || !type.directory())
            continue;
        const bool icons = type.name == kIconType && !seenIcons;
        const bool groups = type.name == kGroupIconType && !seenGroups;
        if (!icons && !groups)
            continue;
        (icons ? seenIcons : seenGroups) = true;
        QVector<ResourceEntry> resources;
        if (!DirectoryEntries(pe, resourceRva, type.offset(), resources))
            return Refused(kDamaged);
        for (const ResourceEntry& resource : resources) {
            FileBlock block;
            // A resource whose data cannot be located is skipped, and the rest of the program is
            // still read.
            if (!ResourceData(pe, resourceRva, resource, block))
                continue;
            // Each group becomes an icon with no entries yet. Icon images are kept by number, the
            // first of each number wins, and named ones are dropped.
            if (groups)
                result.icons.append({{}, block});
            else if (!resource.named() && !result.iconImages.contains(quint16(resource.name)))
                result.iconImages.insert(quint16(resource.name), block);
        }
    }
    return result;
}

// A 16-bit program: its resource table lists resources by type, each at a shifted file offset.
FileResult<IconDirectory> ReadNe(const Bytes& file, qint64 header)
{
    // The table offset at 0x24 is relative to the 16-bit header. The first word of the table is
    // the shift: offsets and lengths count units of 2 to that power, so with a shift of 4 an
    // offset of 0x20 means byte 0x200.
    quint32 tableOffset = 0, shift = 0;
    if (!file.U16(header + 0x24, tableOffset))
        return Refused(kDamaged);
    const qint64 table = header + tableOffset;
    if (!file.U16(table, shift) || shift > 24)
        return Refused(kDamaged);
    IconDirectory result;
    // Each type record is a type word, a count and four more bytes, then 12 bytes for each
    // resource; a type of 0 ends the table.
    for (qint64 at = table + 2;;) {
        quint32 type = 0, count = 0;
        if (!file.U16(at, type))
            return Refused(kDamaged);
        if (type == 0)
            break;
        if (!file.U16(at + 2, count) || !file.Has(at + 8, 12 * qint64(count)))
            return Refused(kDamaged);
        for (quint32 i = 0; i < count; ++i) {
            const qint64 info = at + 8 + 12 * qint64(i);
            quint32 offset = 0, length = 0, id = 0;
            file.U16(info, offset);
            file.U16(info + 2, length);
            file.U16(info + 6, id);
            // Blocks that fall outside the file are skipped rather than refused.
            const FileBlock block{qint64(offset) << shift, qint64(length) << shift};
            if (!file.Has(block.offset, block.size))
                continue;
            // Types and ids with the high bit set are numbered, and the low 15 bits are the
            // number; icon images with named ids are ignored.
            if (type == (0x8000u | kGroupIconType))
                result.icons.append({{}, block});
            else if (type == (0x8000u | kIconType) && (id & 0x8000u) && !result.iconImages.contains(quint16(id & 0x7fffu)))
                result.iconImages.insert(quint16(id & 0x7fffu), block);
        }
        at += 8 + 12 * qint64(count);
    }
    return result;
}

} // namespace

IconFileKind KindOfIconFile(QByteArrayView file)
{
    const Bytes bytes(file);
    quint32 reserved = 0, type = 0;
    // A file starting with "MZ" counts as a program before the icon header is tested. Files
    // shorter than four bytes that do not start with "MZ" are Unknown.
    if (file.startsWith("MZ"))
        return IconFileKind::Program;
    if (bytes.U16(0, reserved) && bytes.U16(2, type) && reserved == 0 && type == 1)
        return IconFileKind::IconFile;
    return IconFileKind::Unknown;
}

FileResult<IconDirectory> ReadIconFileDirectory(QByteArrayView file)
{
    const Bytes bytes(file);
    quint32 count = 0;
    if (KindOfIconFile(file) != IconFileKind::IconFile || !bytes.U16(4, count))
        return Refused(kNotAnIconFile);
    // The header is 6 bytes, followed by 16 bytes for each image; all of them must be present.
    if (!bytes.Has(kGroupHeader, kFileEntry * qint64(count)))
        return Refused(kDamaged);
    IconDirectory result;
    // A count of zero gives a directory with no icons at all, rather than one empty icon.
    if (count == 0)
        return result;
    IconGroupRef icon;
    for (quint32 i = 0; i < count; ++i) {
        const qint64 at = kGroupHeader + kFileEntry * qint64(i);
        quint32 w = 0, h = 0, colours = 0, bits = 0, size = 0, offset = 0;
        bytes.U8(at, w);
        bytes.U8(at + 1, h);
        bytes.U8(at + 2, colours);
        bytes.U16(at + 6, bits);
        bytes.U32(at + 8, size);
        bytes.U32(at + 12, offset);
        // One image block outside the file refuses the whole file.
        if (!bytes.Has(offset, size))
            return Refused(kDamaged);
        // A width or height of 0 in the directory stands for 256.
        icon.entries.append({w ? int(w) : 256, h ? int(h) : 256, int(colours), int(bits), {offset, size}});
    }
    result.icons.append(icon);
    return result;
}

FileResult<IconDirectory> ReadProgramIconDirectory(QByteArrayView file)
{
    const Bytes bytes(file);
    quint32 header = 0, signature = 0;
    if (!file.startsWith("MZ"))
        return Refused(kNotAnIconFile);
    // The word at 0x3c gives the offset of the newer header, whose signature decides the reader.
    if (!bytes.U32(0x3c, header) || !bytes.U16(header, signature))
        return Refused(kDamaged);
    if (signature == 0x4550) {  // "PE"
        quint32 rest = 0;
        // A PE signature must be followed by two zero bytes.
        if (!bytes.U16(header + 2, rest) || rest != 0)
            return Refused(kDamaged);
        return ReadPe(bytes, header);
    }
    if (signature == 0x454e)  // "NE"
        return ReadNe(bytes, header);
    return IconDirectory();  // a DOS program has no icons
}

QVector<IconEntry> IconImagesOf(QByteArrayView file, const IconDirectory& directory, int index)
{
    if (index < 0 || index >= directory.icons.size())
        return {};
    const IconGroupRef& icon = directory.icons[index];
    // An icon file's icon already carries its entries; only a program's group is parsed here.
    if (!icon.entries.isEmpty())
        return icon.entries;
    const Bytes bytes(file);
    if (!bytes.Has(icon.group.offset, icon.group.size))
        return {};
    // Reads are made within a slice of the group, so offsets count from the group's start: a
    // 6-byte header, then 14 bytes an entry with the id at +12.
    const Bytes group(file.sliced(icon.group.offset, icon.group.size));
    quint32 count = 0;
    if (!group.U16(4, count))
        return {};
    QVector<IconEntry> entries;
    for (quint32 i = 0; i < count; ++i) {
        const qint64 at = kGroupHeader + kGroupEntry * qint64(i);
        quint32 w = 0, h = 0, colours = 0, bits = 0, id = 0;
        // A group cut short ends the list, and the entries read so far are returned.
        if (!group.U8(at, w) || !group.U8(at + 1, h) || !group.U8(at + 2, colours) || !group.U16(at + 6, bits) ||
            !group.U16(at + 12, id))
            break;
        const auto found = directory.iconImages.constFind(quint16(id));
        if (found == directory.iconImages.constEnd())
            continue;
        entries.append({w ? int(w) : 256, h ? int(h) : 256, int(colours), int(bits), found.value()});
    }
    return entries;
}

} // namespace qm
