#pragma once
// VUVAR sources and the data folder's files are Windows-1252 bytes. Text stays bytes wherever it
// can; these two helpers are the one place where bytes become display text and back. The editing
// component's Qt layer is compiled with a copy of this header (qscintilla/CMakeLists.txt), so the
// code windows draw, copy and take text through the same table: it needs Qt Core alone.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qm {

namespace ansi {
// Windows-1252 code points for bytes 0x80 to 0x9F; the five undefined bytes map to themselves, so
// every byte comes back from ToAnsi as it went into FromAnsi.
inline constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace ansi

inline QString FromAnsi(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(ansi::kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

// A character the code page lacks becomes "?".
inline QByteArray ToAnsi(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else {
            for (int k = 0; k < 32; ++k)
                if (ansi::kHigh[k] == c) { b = static_cast<char>(0x80 + k); break; }
        }
        out[i] = b;
    }
    return out;
}

} // namespace qm
