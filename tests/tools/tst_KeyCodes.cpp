// The key-code translation and the reference tables of the key-code previewer and ASCII chart.
#include "TestEnv.h"

#include "tools/KeyCodes.h"
#include "tools/KeyTables.h"

#include <QFile>

using namespace qm;

// Checks the translation functions behind the previewer and the chart row by row, without opening
// any window. Keys with their modifiers are turned into numeric key codes and modifier bit masks,
// and a key's text into a single-byte character code or into nothing. For the chart, the reverse
// mapping turns a code into a showable character and into list items. The two reference tables are
// compared byte for byte with fixture files: the key table as Latin-1 and the character table as
// UTF-8.
class TestKeyCodes : public QObject {
    Q_OBJECT

    static QByteArray Fixture(const char* name) { return test::ReadFile(QStringLiteral(QM_FIXTURES "/") + name); }

private slots:
    void virtualKeyCode_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("code");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
        QTest::newRow("letter") << int(Qt::Key_A) << none << 65;
        QTest::newRow("shifted letter") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 90;
        // Digits map to their character codes, so 7 gives 55, and the shifted exclamation mark
        // maps to 49, the code for 1.
        QTest::newRow("digit") << int(Qt::Key_7) << none << 55;
        QTest::newRow("shifted digit") << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 49;
        // Keypad digits are 96 plus the digit, from 96 for 0 to 105 for 9; the keypad operators
        // follow at 106 to 111, with 108 not used here.
        QTest::newRow("keypad digit") << int(Qt::Key_0) << keypad << 96;
        QTest::newRow("keypad nine") << int(Qt::Key_9) << keypad << 105;
        QTest::newRow("keypad multiply") << int(Qt::Key_Asterisk) << keypad << 106;
        QTest::newRow("keypad add") << int(Qt::Key_Plus) << keypad << 107;
        QTest::newRow("keypad subtract") << int(Qt::Key_Minus) << keypad << 109;
        QTest::newRow("keypad decimal") << int(Qt::Key_Period) << keypad << 110;
        QTest::newRow("keypad divide") << int(Qt::Key_Slash) << keypad << 111;
        // Keypad Enter gives 13, the same code as Return.
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << keypad << 13;
        // Home with the keypad flag keeps the plain Home code 36, as with num lock off.
        QTest::newRow("keypad home, num lock off") << int(Qt::Key_Home) << keypad << 36;
        // The keypad flag decides the minus code: 189 on the main keys, 109 on the keypad.
        QTest::newRow("main minus") << int(Qt::Key_Minus) << none << 189;
        QTest::newRow("semicolon") << int(Qt::Key_Semicolon) << none << 186;
        // The colon comes from the semicolon key with Shift, so both give 186.
        QTest::newRow("colon, shifted semicolon") << int(Qt::Key_Colon) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 186;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << 8;
        QTest::newRow("return") << int(Qt::Key_Return) << none << 13;
        QTest::newRow("shift") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 16;
        QTest::newRow("control") << int(Qt::Key_Control) << none << 17;
        QTest::newRow("alt") << int(Qt::Key_Alt) << none << 18;
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << 27;
        QTest::newRow("space") << int(Qt::Key_Space) << none << 32;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << none << 33;
        QTest::newRow("left") << int(Qt::Key_Left) << none << 37;
        QTest::newRow("down") << int(Qt::Key_Down) << none << 40;
        QTest::newRow("print screen") << int(Qt::Key_Print) << none << 44;
        QTest::newRow("delete") << int(Qt::Key_Delete) << none << 46;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << 112;
        // Function keys are consecutive, F1 at 112 up to F24 at 135 (112 + 23).
        QTest::newRow("F24") << int(Qt::Key_F24) << none << 135;
        QTest::newRow("num lock") << int(Qt::Key_NumLock) << none << 144;
        QTest::newRow("scroll lock") << int(Qt::Key_ScrollLock) << none << 145;
        // A key with no mapping gives 0.
        QTest::newRow("no such key") << int(Qt::Key_VolumeUp) << none << 0;
    }
    void virtualKeyCode()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, code);
        QCOMPARE(VirtualKeyCode(key, modifiers), code);
    }

    void shiftBits_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("bits");
        QTest::newRow("none") << int(Qt::Key_A) << Qt::KeyboardModifiers() << 0;
        // The keypad flag adds no bits.
        QTest::newRow("keypad is no shift") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0;
        // Shift is bit 1, Control bit 2 and Alt bit 4, so all three together give 7.
        QTest::newRow("shift held") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
        QTest::newRow("all three") << int(Qt::Key_F5)
                                   << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << 7;
        // A modifier key's own press may come without its flag; it still counts as held.
        QTest::newRow("shift key itself") << int(Qt::Key_Shift) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("control key itself") << int(Qt::Key_Control) << Qt::KeyboardModifiers() << 2;
        // Alt's own key adds 4 to Control's 2 from the flags, giving 6.
        QTest::newRow("alt key with control") << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::ControlModifier) << 6;
    }
    void shiftBits()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, bits);
        QCOMPARE(KeyShiftBits(key, modifiers), bits);
    }

    void characterCode_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // The function returns an optional value; value_or(-1) turns "no code" into -1 for the
        // table.
        QTest::addColumn<int>("code");  // -1: no key press
        QTest::newRow("small letter") << int(Qt::Key_A) << "a" << 97;
        QTest::newRow("capital letter") << int(Qt::Key_A) << "A" << 65;
        QTest::newRow("question mark") << int(Qt::Key_Question) << "?" << 63;
        QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << 27;
        QTest::newRow("return") << int(Qt::Key_Return) << "\r" << 13;
        // Control letters give their control codes, so Ctrl+A's text gives 1.
        QTest::newRow("control letter") << int(Qt::Key_A) << "\x01" << 1;
        // Characters outside ASCII map through the code page, so the euro sign gives 128 and e
        // acute gives 233.
        QTest::newRow("euro sign") << int(Qt::Key_E) << QString(QChar(0x20AC)) << 128;
        QTest::newRow("e acute") << int(Qt::Key_Eacute) << QString(QChar(0xE9)) << 233;
        // A character the code page lacks yields no code rather than a replacement value.
        QTest::newRow("outside the code page") << int(Qt::Key_A) << QString(QChar(0x0105)) << -1;
        QTest::newRow("arrow") << int(Qt::Key_Left) << "" << -1;
        // The delete character and text longer than one character both yield no code.
        QTest::newRow("delete") << int(Qt::Key_Delete) << "\x7f" << -1;
        QTest::newRow("two characters") << int(Qt::Key_A) << "ab" << -1;
    }
    void characterCode()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(KeyCharacterCode(key, text).value_or(-1), code);
    }

    void virtualKeyTable()
    {
        const QByteArray expected = Fixture("virtual_key_codes.txt");
        QVERIFY(!expected.isEmpty());
        // The key table holds only Latin-1 text, so comparing its Latin-1 bytes with the fixture
        // covers every character.
        QCOMPARE(VirtualKeyTable().toLatin1(), expected);
    }

    void characterCodeTable()
    {
        const QByteArray expected = Fixture("character_codes.txt");
        QVERIFY(!expected.isEmpty());
        QCOMPARE(CharacterCodeTable().toUtf8(), expected);
    }

    void ansiCharacter_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        // The placeholder square is shown for codes that have no character.
        const QString missing(QChar(0x25A1));
        QTest::newRow("letter") << 65 << "A";
        QTest::newRow("tilde") << 126 << "~";
        QTest::newRow("delete control") << 127 << missing;
        QTest::newRow("euro") << 128 << QString(QChar(0x20AC));
        // Codes without a character, such as 129 and 157, show the placeholder, while their
        // neighbour 153 shows the trade mark sign.
        QTest::newRow("unassigned 129") << 129 << missing;
        QTest::newRow("unassigned 157") << 157 << missing;
        QTest::newRow("trade mark") << 153 << QString(QChar(0x2122));
        QTest::newRow("no-break space") << 160 << QString(QChar(0xA0));
        QTest::newRow("soft hyphen") << 173 << QString(QChar(0xAD));
        QTest::newRow("y diaeresis") << 255 << QString(QChar(0xFF));
    }
    void ansiCharacter()
    {
        QFETCH(int, code);
        QFETCH(QString, shown);
        QCOMPARE(AnsiCharacter(code), shown);
    }

    void chartItems()
    {
        const QStringList items = AsciiChartItems();
        // One item per code from 33 to 255 inclusive gives 223 items.
        QCOMPARE(items.size(), 255 - 33 + 1);
        // Each item is the code, two blanks, then the character.
        QCOMPARE(items.first(), QString("33  !"));
        QCOMPARE(items[126 - 33], QString("126  ~"));
        QCOMPARE(items[128 - 33], QString("128  ") + QChar(0x20AC));
        QCOMPARE(items.last(), QString("255  ") + QChar(0xFF));
    }
};

QM_TEST_MAIN(TestKeyCodes)
#include "tst_KeyCodes.moc"
