/*
 * Reduces the colours of cDIBSection pixel buffers in place: to grey, to black and white, or to a
 * palette's colours. Pixels are three bytes in blue, green, red order, and every pass walks byte
 * offset c across columns in steps of 3, with rows inner. Optional ProgressEvents callbacks fire
 * before the walk, after each column and at the end. BlackAndWhite and ApplyPalette read cFrom,
 * write cTo, push diffused errors into cFrom's unvisited pixels, and finally copy cTo over cFrom
 * so both hold the result.
 */
#include "imaging/cColourReduceDIB.h"

#include <QElapsedTimer>
#include <cstdlib>
#include <cstring>

namespace qm {

namespace {

// (707 x green + 222 x red + 71 x blue) / 1000, rounded to the nearest integer, halves to even.
uint8_t Grey(int red, int green, int blue)
{
    // The weights add up to 1000, so white stays 255. For example, red 100, green 50, blue 10
    // gives 58260, which is 58 remainder 260, so the result is 58. A sum of 57500 rounds up to 58,
    // while 58500 stays at 58.
    const int sum = 707 * green + 222 * red + 71 * blue;
    int grey = sum / 1000;
    const int rest = sum % 1000;
    if (rest > 500 || (rest == 500 && (grey & 1)))
        ++grey;
    return uint8_t(grey);
}

void CopyBits(const cDIBSection& from, cDIBSection& to)
{
    // Copies the whole buffer including row padding; callers have already made both images the
    // same size through CheckSizes.
    std::memcpy(to.DIBSectionBitsPtr(), from.DIBSectionBitsPtr(), size_t(from.BytesPerScanLine()) * from.Height());
}

} // namespace

int cColourReduceDIB::Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

FileResult<> cColourReduceDIB::CheckSizes(const cDIBSection& cFrom, const cDIBSection& cTo)
{
    // A missing buffer on either side is refused the same way as a size mismatch.
    if (!cFrom.hDib() || !cTo.hDib() || cFrom.Width() != cTo.Width() || cFrom.Height() != cTo.Height())
        return FileFailure{QStringLiteral("The colours cannot be reduced: the picture and its copy differ in size.")};
    return {};
}

void cColourReduceDIB::GrayScale(cDIBSection& cTo)
{
    if (!cTo.hDib())
        return;
    QElapsedTimer clock;
    clock.start();
    // last is the first byte of the rightmost pixel; for a width of 4 it is 9.
    const int last = 3 * (cTo.Width() - 1);
    const int height = cTo.Height();
    const int bpl = cTo.BytesPerScanLine();
    uint8_t* bits = cTo.DIBSectionBitsPtr();
    if (events.InitProgress)
        events.InitProgress(last);
    for (int c = 0; c <= last; c += 3) {
        for (int r = 0; r < height; ++r) {
            uint8_t* p = bits + qint64(r) * bpl + c;
            // Byte 2 is red and byte 0 is blue, so Grey receives the arguments in red, green, blue
            // order.
            p[0] = p[1] = p[2] = Grey(p[2], p[1], p[0]);
        }
        if (events.Progress)
            events.Progress(c);
    }
    if (events.Complete)
        events.Complete(int32_t(clock.elapsed()));
}

FileResult<> cColourReduceDIB::BlackAndWhite(cDIBSection& cFrom, cDIBSection& cTo)
{
    if (FileResult<> sized = CheckSizes(cFrom, cTo); !sized)
        return sized;
    QElapsedTimer clock;
    clock.start();
    // GrayScale fires its own InitProgress, Progress and Complete calls before this method's own.
    GrayScale(cFrom);
    const int last = 3 * (cTo.Width() - 1);
    const int height = cTo.Height();
    const int bpl = cTo.BytesPerScanLine();
    uint8_t* src = cFrom.DIBSectionBitsPtr();
    uint8_t* dst = cTo.DIBSectionBitsPtr();
    // Adds a share of the error to a grey pixel of the source.
    const auto pass = [](uint8_t* p, int share) { p[0] = p[1] = p[2] = uint8_t(Clamp(p[0] + share, 0, 255)); };
    if (events.InitProgress)
        events.InitProgress(last);
    for (int c = 0; c <= last; c += 3) {
        for (int r = 0; r < height; ++r) {
            uint8_t* s = src + qint64(r) * bpl + c;
            // The source is grey now, so one channel stands for all three.
            const int v = s[0];
            int e;
            // For example, v = 200 is set to white and gives e = -73. v = 100 is set to black and
            // gives e = 100, whose right share is 100 × 7 / 16 = 43. Any v of 16 or less passes no
            // error.
            if (v > 128) {
                std::memset(dst + qint64(r) * bpl + c, 255, 3);
                e = 127 - v;
            } else {
                std::memset(dst + qint64(r) * bpl + c, 0, 3);
                e = v > 16 ? v : 0;
            }
            if (c < last - 3)
                pass(s + 3, e * 7 / 16);
            // s + bpl is the next row in memory. The shares are truncated toward zero and clamped
            // to 0 to 255 by pass.
            if (r < height - 1) {
                uint8_t* next = s + bpl;
                if (c - 3 > 0)
                    pass(next - 3, e * 3 / 16);
                if (c > 0 && c < last)
                    pass(next, e * 5 / 16);
                if (c + 3 < last)
                    pass(next + 3, e / 16);
            }
        }
        if (events.Progress)
            events.Progress(c);
    }
    CopyBits(cTo, cFrom);
    if (events.Complete)
        events.Complete(int32_t(clock.elapsed()));
    return {};
}

FileResult<> cColourReduceDIB::ApplyPalette(cDIBSection& cFrom, cDIBSection& cTo, const cPalette& cPal,
                                            bool bDiffuseError)
{
    if (FileResult<> sized = CheckSizes(cFrom, cTo); !sized)
        return sized;
    if (cPal.Count() == 0)
        return FileFailure{QStringLiteral("The colours cannot be reduced to a palette without colours.")};
    QElapsedTimer clock;
    clock.start();
    const int last = 3 * (cTo.Width() - 1);
    const int height = cTo.Height();
    const int bpl = cTo.BytesPerScanLine();
    uint8_t* src = cFrom.DIBSectionBitsPtr();
    uint8_t* dst = cTo.DIBSectionBitsPtr();
    const auto pass = [](uint8_t* p, const int e[3], int weight) {
        for (int ch = 0; ch < 3; ++ch)
            p[ch] = uint8_t(Clamp(p[ch] + e[ch] * weight / 16, 0, 255));
    };
    if (events.InitProgress)
        events.InitProgress(last);
    for (int c = 0; c <= last; c += 3) {
        for (int r = 0; r < height; ++r) {
            uint8_t* s = src + qint64(r) * bpl + c;
            uint8_t* t = dst + qint64(r) * bpl + c;
            // Every entry equally far (all at the greatest distance) gives no number: the first
            // of them is as near as any.
            const int n = qMax(cPal.ClosestIndex(s[2], s[1], s[0]), 1);
            const cPalette::Entry& entry = cPal.Entries()[n - 1];
            t[0] = entry.blue;
            t[1] = entry.green;
            t[2] = entry.red;
            if (!bDiffuseError)
                continue;
            const int e[3] = {s[0] - t[0], s[1] - t[1], s[2] - t[2]};
            // A total error of 3 or less is not passed on; for example, {1, -1, 1} is skipped.
            if (std::abs(e[0]) + std::abs(e[1]) + std::abs(e[2]) <= 3)
                continue;
            // Only two neighbours take a share: the next column at 7/16 and the next row at 4/16.
            // For example, e = -20 with weight 7 gives -140 / 16 = -8.
            if (c < last - 3)
                pass(s + 3, e, 7);
            if (r < height - 1 && c > 0 && c < last)
                pass(s + bpl, e, 4);
        }
        if (events.Progress)
            events.Progress(c);
    }
    CopyBits(cTo, cFrom);
    if (events.Complete)
        events.Complete(int32_t(clock.elapsed()));
    return {};
}

} // namespace qm
