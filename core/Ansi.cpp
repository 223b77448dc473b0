/*
 * Turns Windows-1252 bytes into display text and back, one UTF-16 unit per byte either way,
 * through a table for bytes 0x80 to 0x9F only.
 */
#include "core/Ansi.h"

namespace qm {

namespace {
// Windows-1252 code points for bytes 0x80 to 0x9F; the five undefined bytes map to themselves.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QString FromAnsi(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Any other byte is the code point of the same number: 0x41 stays U+0041 and 0xE9 stays
        // U+00E9.
        d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray ToAnsi(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char b = '?';
        // Code points the table lacks become '?', so both halves of a surrogate pair do; the
        // output then has one byte per unit of the input.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else {
            for (int k = 0; k < 32; ++k)
                if (kHigh[k] == c) { b = static_cast<char>(0x80 + k); break; }
        }
        out[i] = b;
    }
    return out;
}

} // namespace qm
