// Feeds the game script reader 100,000 mutated scripts: none may crash or hang it, and every
// script it accepts must come back as the same game after it has been written out again.
#include "gamegen/GameScript.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

using namespace qm;

namespace {
QByteArray Fixture(const char* name)
{
    QFile in(QStringLiteral(QM_FIXTURES "/") + name);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return in.readAll();
}

QByteArray Mutate(QByteArray s, QRandomGenerator& random)
{
    static const char special[] = {'|', ' ', '\r', '\n', '\0', '.', '\\', '-', '9'};
    const int edits = 1 + int(random.bounded(8));
    for (int e = 0; e < edits; ++e) {
        const qsizetype at = s.isEmpty() ? 0 : qsizetype(random.bounded(int(s.size())));
        switch (random.bounded(6)) {
        case 0: if (!s.isEmpty()) s[at] = char(random.bounded(256)); break;
        case 1: s.insert(at, special[random.bounded(int(sizeof special))]); break;
        case 2: s.remove(at, 1 + random.bounded(16)); break;
        case 3: s.truncate(at); break;
        case 4: s.insert(at, s.mid(at, 1 + random.bounded(200))); break;
        default: s.insert(at, QByteArray(random.bounded(40), special[random.bounded(int(sizeof special))])); break;
        }
    }
    return s;
}
} // namespace

int main()
{
    const QByteArray seeds[] = {Fixture("example.gqs"), Fixture("rich.gqs")};
    QRandomGenerator random(20261214);
    QElapsedTimer clock;
    clock.start();
    int accepted = 0;
    for (int i = 0; i < 100000; ++i) {
        const QString text = QString::fromLatin1(Mutate(seeds[i % 2], random));
        const std::optional<Game> game = ReadGameScript(text);
        if (!game)
            continue;
        ++accepted;
        const std::optional<Game> again = ReadGameScript(GameScriptText(*game));
        if (!again || !(*again == *game)) {
            std::fprintf(stderr, "script %d does not read back the same:\n%s\n", i, qPrintable(text));
            return 1;
        }
    }
    std::printf("100000 scripts, %d read, %lld ms\n", accepted, static_cast<long long>(clock.elapsed()));
    return 0;
}
