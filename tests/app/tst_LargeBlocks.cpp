// The program's operator new and delete: large blocks get mappings of their own, marked for huge
// pages, and go away when deleted; all other blocks behave as malloc's. This test carries the
// same replacement, so everything it allocates goes through it.
#include "TestEnv.h"

#include <QFile>
#include <cstdint>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

class tst_LargeBlocks : public QObject {
    Q_OBJECT

    static bool Mapped(std::uintptr_t address)
    {
        const long page = sysconf(_SC_PAGESIZE);
        unsigned char resident = 0;
        void* start = reinterpret_cast<void*>(address & ~std::uintptr_t(page - 1));
        return mincore(start, 1, &resident) == 0;
    }

    // The flags the kernel lists for the mapping that holds `address` ("hg": huge pages advised).
    static QByteArray MappingFlags(const void* address)
    {
        QFile maps("/proc/self/smaps");
        if (!maps.open(QIODevice::ReadOnly))
            return {};
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        bool inside = false;
        for (const QByteArray& line : maps.readAll().split('\n')) {
            // A mapping's first line starts with its range: "from-to perms ...".
            const QByteArray range = line.left(line.indexOf(' '));
            const int dash = range.indexOf('-');
            bool fromOk = false, toOk = false;
            const auto from = range.left(dash).toULongLong(&fromOk, 16);
            const auto to = range.mid(dash + 1).toULongLong(&toOk, 16);
            if (dash > 0 && fromOk && toOk)
                inside = from <= at && at < to;
            else if (inside && line.startsWith("VmFlags:"))
                return line.mid(8).trimmed();
        }
        return {};
    }

private slots:
    void blocksOfEverySizeHoldTheirBytes_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("empty") << qint64(0);
        QTest::newRow("small") << qint64(24);
        QTest::newRow("a megabyte") << (qint64(1) << 20);
        QTest::newRow("just under 2 MB") << (qint64(2) << 20) - 1;
        QTest::newRow("2 MB") << (qint64(2) << 20);
        QTest::newRow("a large program's buffer") << qint64(16'533'335);
    }

    void blocksOfEverySizeHoldTheirBytes()
    {
        QFETCH(qint64, size);
        auto* block = new char[std::size_t(size)];
        QCOMPARE(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        if (size > 0) {
            block[0] = 'a';
            block[size - 1] = 'z';
            QCOMPARE(block[0], 'a');
            QCOMPARE(block[size - 1], 'z');
        }
        const bool large = size >= (qint64(2) << 20);
        // A kernel without huge pages refuses the advice; the block is an ordinary mapping there.
        if (large && QFile::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
            QVERIFY(MappingFlags(block).split(' ').contains("hg"));
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        delete[] block;
        if (large)
            QVERIFY(!Mapped(address));
    }

    void growingBufferAndEveryDeleteForm()
    {
        std::vector<char> buffer;
        for (int i = 0; i < (24 << 20); i += 4096)
            buffer.push_back(char(i));
        QCOMPARE(buffer[100], char(4096 * 100));
        buffer.clear();
        buffer.shrink_to_fit();

        void* sized = ::operator new(std::size_t(3) << 20);
        const auto sizedAddress = reinterpret_cast<std::uintptr_t>(sized);
        ::operator delete(sized, std::size_t(3) << 20);
        QVERIFY(!Mapped(sizedAddress));
        void* quiet = ::operator new(std::size_t(5) << 20, std::nothrow);
        QVERIFY(quiet);
        const auto quietAddress = reinterpret_cast<std::uintptr_t>(quiet);
        ::operator delete(quiet, std::nothrow);
        QVERIFY(!Mapped(quietAddress));
    }

    void impossibleSizesFail()
    {
        volatile std::size_t impossible = SIZE_MAX - 4096;  // unknown to the compiler's size checks
        QVERIFY(!::operator new(impossible, std::nothrow));
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, (void)::operator new(impossible));
    }
};

QM_TEST_MAIN(tst_LargeBlocks)
#include "tst_LargeBlocks.moc"
