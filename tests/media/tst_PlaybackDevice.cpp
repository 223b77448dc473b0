// The real playing device against short samples made here: a one-note MIDI file through the
// synthesizer (into a null output where there is no sound card) and refusals with their reasons.
#include "TestEnv.h"
#include "media/PlaybackDevice.h"

using namespace qm;

namespace {

// A format-0 MIDI file with one short note.
QByteArray OneNoteMidi()
{
    const QByteArray track = QByteArray::fromHex("00903C64" "3080" "3C40" "00FF2F00");  // on, 48 ticks, off, end
    QByteArray file = QByteArray::fromHex("4D546864" "00000006" "0000" "0001" "0060");  // 96 ticks a beat
    file += QByteArray::fromHex("4D54726B");
    const quint32 size = quint32(track.size());
    file += char(size >> 24) + QByteArray(1, char(size >> 16)) + char(size >> 8) + char(size);
    return file + track;
}

} // namespace

class tst_PlaybackDevice : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

private slots:
    void aMidiFilePlaysToItsEnd()
    {
        PlaybackDevice device;
        const QString midi = Write("note.mid", OneNoteMidi());
        QString reason;
        QVERIFY2(device.Open(MediaType::Sequencer, midi, reason), qPrintable(reason));
        QVERIFY(!device.Playing());
        QVERIFY2(device.Play(reason), qPrintable(reason));
        QVERIFY(device.Playing());
        QTRY_VERIFY_WITH_TIMEOUT(!device.Playing(), 5000);
        QCOMPARE(device.Length(), std::optional<qint64>(48));

        // a second open closes the first; closing ends the play
        QVERIFY(device.Open(MediaType::Sequencer, midi, reason));
        QVERIFY(device.Play(reason));
        QVERIFY(device.Open(MediaType::Sequencer, midi, reason));
        QVERIFY(!device.Playing());
        QVERIFY(device.Play(reason));
        device.CloseAll();
        QVERIFY(!device.Playing());
        QVERIFY(!device.Play(reason));
        QCOMPARE(reason, QStringLiteral("No file is open."));
    }

    void refusalsGiveTheirReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "" << "The file does not exist: ";
        QTest::newRow("not midi") << "text.mid" << "The file is not a MIDI file.";
    }
    void refusalsGiveTheirReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        PlaybackDevice device;
        const QString path = name.isEmpty() ? m_dir.filePath("gone.mid") : Write(name, "plain text");
        QString given;
        QVERIFY(!device.Open(MediaType::Sequencer, path, given));
        QVERIFY2(given.startsWith(reason), qPrintable(given));
    }
};

QM_TEST_MAIN(tst_PlaybackDevice)
#include "tst_PlaybackDevice.moc"
