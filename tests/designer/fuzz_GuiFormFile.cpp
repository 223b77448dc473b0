// Feeds mutated form files to the form-file reader, and writes every design it accepts back out.
// Built with the address and undefined-behaviour sanitizers (target designer_fuzz), it stops at the
// first fault; an input that takes longer than a second is reported as a hang. Runs the given number
// of inputs (100,000 by default), mutated from the .evf test fixtures.
#include "designer/GuiFormFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace qm;

namespace {

constexpr qint64 HangMs = 1000;

// Mutations that reach the reader's checks: its fields (split on character 160) replaced by odd
// numbers, words and texts, separators and line breaks added or taken away, lines copied, swapped
// and dropped, bytes flipped, the file cut.
class Mutator {
public:
    explicit Mutator(quint32 seed) : m_random(seed) {}

    QByteArray Mutate(const QByteArray& seed)
    {
        QByteArray data = seed;
        const int steps = 1 + int(m_random.bounded(5));
        for (int i = 0; i < steps; ++i)
            Step(data);
        return data;
    }

private:
    int Pick(qsizetype count) { return count > 0 ? int(m_random.bounded(quint32(count))) : 0; }

    // The start and end of a field: a stretch between separators or line ends.
    std::pair<qsizetype, qsizetype> Field(const QByteArray& data)
    {
        qsizetype from = Pick(data.size() + 1);
        auto stop = [](char c) { return c == '\xA0' || c == '\r' || c == '\n'; };
        while (from > 0 && !stop(data[from - 1]))
            --from;
        qsizetype to = from;
        while (to < data.size() && !stop(data[to]))
            ++to;
        return {from, to};
    }

    QByteArray Value()
    {
        if (!m_random.bounded(32))
            return QByteArray(1, '\0');
        static const char* values[] = {"", " ", "0", " 0", "-1", " -1", "1", "2147483647", "-2147483648",
                                       "4294967296", "99999999999999999999", " 1e38", "1e39", "-1e39", "nan",
                                       "inf", "-0", " 150", "150", "0x10", "1,5", "True", "False", "true",
                                       "none", "main", "*", " * ", " * * ", "[", "]", "[x]", "--bar--",
                                       "button", "Button", "combobox", "menu", "defaults", "Window",
                                       "Dialog_modal", "Graphics_nf_nsb", "statusbar", "ms sans serif *",
                                       " *", "|", "\xA0", "\r\n", "\r", "\n", "\x81", "\xFF"};
        QByteArray v(values[Pick(qsizetype(std::size(values)))]);
        if (!m_random.bounded(8))
            v = v.repeated(1 + Pick(2000));
        return v;
    }

    QList<QByteArray> Lines(const QByteArray& data) { return data.split('\n'); }

    void Step(QByteArray& data)
    {
        switch (m_random.bounded(9)) {
        case 0:
        case 1:
        case 2: {
            const auto [from, to] = Field(data);
            data.replace(from, to - from, Value());
            break;
        }
        case 3:
            data.insert(Pick(data.size() + 1), Value());
            break;
        case 4:
            if (!data.isEmpty()) {
                const qsizetype at = Pick(data.size());
                data[at] = char(data[at] ^ (1 << m_random.bounded(8)));
            }
            break;
        case 5:
            data.truncate(Pick(data.size() + 1));
            break;
        case 6:
        case 7: {
            QList<QByteArray> lines = Lines(data);
            const int a = Pick(lines.size()), b = Pick(lines.size());
            switch (m_random.bounded(3)) {
            case 0:
                lines.insert(b, lines[a]);
                break;
            case 1:
                lines.swapItemsAt(a, b);
                break;
            default:
                lines.removeAt(a);
                break;
            }
            data = lines.join('\n');
            break;
        }
        default:
            if (!data.isEmpty())
                data.remove(Pick(data.size()), 1 + Pick(16));
            break;
        }
    }

    QRandomGenerator m_random;
};

// The round under way and when it started, for the watchdog.
std::atomic<int> g_round{-1};
std::atomic<qint64> g_started{0};

qint64 NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends the run when one input is still being read long after it would have been done.
void Watchdog()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const qint64 started = g_started.load();
        if (started && NowMs() - started > 10 * HangMs) {
            std::printf("round %d: the reader hangs\n", g_round.load());
            std::fflush(stdout);
            std::_Exit(1);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QVector<QByteArray> seeds;
    const QDir fixtures(QStringLiteral(QM_FIXTURES));
    for (const QString& name : fixtures.entryList({"*.evf"}, QDir::Files)) {
        QFile f(fixtures.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            seeds << f.readAll();
    }
    if (seeds.isEmpty()) {
        std::printf("no form files in %s\n", qPrintable(fixtures.path()));
        return 1;
    }

    std::thread(Watchdog).detach();
    Mutator mutator(1);
    const GuiDesign current;
    int accepted = 0, slow = 0;
    qint64 slowest = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < rounds; ++i) {
        const QByteArray input = mutator.Mutate(seeds[i % seeds.size()]);
        g_round = i;
        QElapsedTimer one;
        one.start();
        g_started = NowMs();
        GuiFormReadResult read = ReadGuiFormBytes(input, current, "fuzz.evf");
        if (read.design) {
            ++accepted;
            GuiFormBytes(*read.design);
        }
        g_started = 0;
        const qint64 ms = one.elapsed();
        slowest = qMax(slowest, ms);
        if (ms > HangMs) {
            std::printf("round %d: %lld ms for %lld bytes\n", i, qint64(ms), qint64(input.size()));
            ++slow;
        }
    }
    std::printf("form files: %d inputs, %d read as designs, slowest %lld ms, %.1f s in all\n", rounds,
                accepted, qint64(slowest), clock.elapsed() / 1000.0);
    if (slow) {
        std::printf("%d inputs took longer than %lld ms\n", slow, qint64(HangMs));
        return 1;
    }
    std::printf("no faults found\n");
    return 0;
}
