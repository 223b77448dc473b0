// Reading INI text (SettingsIni.h): the rules of the settings class that writes the store's file.
#include "platform/SettingsIni.h"

#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringList>

namespace qm {

namespace {

bool IsIniSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One line of INI text: where it starts, its length and where its first unquoted '=' stands
// (-1 when it has none).
struct IniLine {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
};

// The next line from `at`, which moves past it. Blank and comment lines are passed over, a
// backslash carries the line on past a line end, and quotes may hold line ends and ';'. False at
// the end of the text.
bool NextIniLine(QByteArrayView data, qsizetype& at, IniLine& line)
{
    const qsizetype size = data.size();
    bool quoted = false;
    line.equals = -1;
    line.start = at;
    while (line.start < size && IsIniSpace(data[line.start]))
        ++line.start;
    qsizetype i = line.start;
    while (i < size) {
        const char c = data[i++];
        if (c == '=') {
            if (!quoted && line.equals < 0)
                line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char next = data[i++];
                if (i < size && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';') {
            if (i == line.start + 1) {  // a comment: to the line's end and the blanks after it
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && IsIniSpace(data[i]))
                    ++i;
                line.start = i;
            } else if (!quoted) {
                --i;
                break;
            }
        }
    }
    at = i;
    line.length = i - line.start;
    return line.length > 0;
}

// A name as written: UTF-8, '\' for '/', "%XX" and "%UXXXX" for other characters.
QString UnescapedIniName(QByteArrayView name)
{
    const QString text = QString::fromUtf8(name);
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        if (text[i] != u'%' || i == text.size() - 1) {
            out += text[i++];
            continue;
        }
        const bool wide = text[i + 1] == u'U';
        const qsizetype first = i + 1 + (wide ? 1 : 0);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits <= text.size() ? QStringView(text).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        out += QChar(code);
        i = first + digits;
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int OctalDigit(char c)
{
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// Drops the blanks and tabs at the end of `text`, none before `limit`.
void ChopBlanks(QString& text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// The escaped character that follows a backslash, 0 for one with no meaning of its own.
char EscapedCharacter(char c)
{
    static const char pairs[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                    {'v', '\v'}, {'"', '"'}, {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
    for (const auto& pair : pairs)
        if (pair[0] == c)
            return pair[1];
    return 0;
}

// A value as written: quotes, escapes and blanks taken out; an unquoted comma makes it a list
// (true, with its items in `list`; otherwise the text is in `text`).
bool UnescapedIniValue(QByteArrayView s, QString& text, QStringList& list)
{
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    bool isList = false, inQuotes = false, quotedItem = false;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    };
    skipBlanks();
    qsizetype chopLimit = text.size();
    const auto finish = [&] {
        if (isList)
            list.append(text);
        return isList;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\\') {
            if (++i >= s.size())
                return finish();
            const char e = s[i++];
            if (const char plain = EscapedCharacter(e)) {
                text += QLatin1Char(plain);
            } else if ((e == 'x' && i < s.size() && HexDigit(s[i]) >= 0) || OctalDigit(e) >= 0) {
                const bool hex = e == 'x';
                char16_t code = hex ? 0 : char16_t(OctalDigit(e));
                int digit = 0;
                while (i < s.size() && (digit = hex ? HexDigit(s[i]) : OctalDigit(s[i])) >= 0) {
                    code = char16_t((code << (hex ? 4 : 3)) + digit);
                    ++i;
                }
                text += QChar(code);
                if (i >= s.size())
                    return finish();
            } else if (e == 'x' && i >= s.size()) {
                return finish();
            } else if ((e == '\n' || e == '\r') && i < s.size() && (s[i] == '\n' || s[i] == '\r') && s[i] != e) {
                ++i;  // the rest of a two-character line end
            }
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quotedItem = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!quotedItem)
                ChopBlanks(text, chopLimit);
            if (!isList) {
                isList = true;
                list.clear();
            }
            list.append(text);
            text.clear();
            quotedItem = false;
            ++i;
            skipBlanks();
            chopLimit = text.size();
        } else {
            qsizetype j = i + 1;
            while (j < s.size() && s[j] != '\\' && s[j] != '"' && s[j] != ',')
                ++j;
            text += fromUtf8(s.sliced(i, j - i));
            i = j;
        }
    }
    if (!quotedItem)
        ChopBlanks(text, chopLimit);
    return finish();
}

// The numbers of "@Rect(1 2 3 4)" and its kind, from the opening parenthesis at `open`.
QStringList IniArguments(const QString& s, qsizetype open)
{
    QStringList args;
    QString item;
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        if (s[i] == u')') {
            args.append(item);
        } else if (s[i] == u' ') {
            args.append(item);
            item.clear();
        } else {
            item.append(s[i]);
        }
    }
    return args;
}

// A value's text as a value: "@" forms give bytes, geometry, streamed values or none; "@@" is a
// text that begins with "@".
QVariant IniTextValue(const QString& s)
{
    if (!s.startsWith(u'@'))
        return s;
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return QStringView(s).sliced(11).chopped(1).toLatin1();
        if (s.startsWith(QLatin1String("@String(")))
            return QStringView(s).sliced(8).chopped(1).toString();
        if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("))) {
            const bool dateTime = s[1] == u'D';
            QByteArray bytes = QStringView(s).sliced(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant value;
            stream >> value;
            return value;
        }
        if (s.startsWith(QLatin1String("@Rect("))) {
            const QStringList a = IniArguments(s, 5);
            if (a.size() == 4)
                return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        } else if (s.startsWith(QLatin1String("@Size("))) {
            const QStringList a = IniArguments(s, 5);
            if (a.size() == 2)
                return QSize(a[0].toInt(), a[1].toInt());
        } else if (s.startsWith(QLatin1String("@Point("))) {
            const QStringList a = IniArguments(s, 6);
            if (a.size() == 2)
                return QPoint(a[0].toInt(), a[1].toInt());
        } else if (s == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    if (s.startsWith(QLatin1String("@@")))
        return s.sliced(1);
    return s;
}

// A list's items as a value: texts, or values when one item has an "@" form.
QVariant IniListValue(const QStringList& items)
{
    QStringList texts = items;
    for (QString& item : texts) {
        if (!item.startsWith(u'@'))
            continue;
        if (item.size() < 2 || item[1] != u'@') {
            QVariantList values;
            for (const QString& each : items)
                values.append(IniTextValue(each));
            return values;
        }
        item.remove(0, 1);
    }
    return texts;
}

// The section a header line names, as the prefix of its entries' names ("" for the general one).
QString IniSectionPrefix(QByteArrayView header)
{
    qsizetype close = header.indexOf(']');
    if (close < 0)
        close = header.size();
    const QByteArrayView name = header.first(close).sliced(1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1)) + u'/';
    return UnescapedIniName(name) + u'/';
}

} // namespace

IniContent ReadIni(QByteArrayView data)
{
    if (data.startsWith("\xef\xbb\xbf"))
        data = data.sliced(3);
    // The lines of each section, gathered from every part of the text under its header; the
    // sections are then read in the order of their names, a later line of a name winning.
    std::map<QString, QByteArray> sections;
    QString prefix;
    qsizetype sectionStart = 0, at = 0;
    const auto closeSection = [&](qsizetype end) {
        QByteArray& lines = sections[prefix];
        if (!lines.isEmpty())
            lines += '\n';
        lines += data.sliced(sectionStart, end - sectionStart);
    };
    IniLine line;
    while (NextIniLine(data, at, line)) {
        const QByteArrayView text = data.sliced(line.start, line.length);
        if (text.startsWith('[')) {
            closeSection(line.start);
            prefix = IniSectionPrefix(text);
            sectionStart = at;
        }
    }
    closeSection(data.size());

    IniContent content;
    for (const auto& [name, lines] : sections) {
        qsizetype from = 0;
        while (NextIniLine(lines, from, line)) {
            if (line.equals < 0)
                continue;
            const QByteArrayView text = QByteArrayView(lines).sliced(line.start, line.length);
            const qsizetype equals = line.equals - line.start;
            QString value;
            QStringList list;
            content[name + UnescapedIniName(text.first(equals).trimmed())] =
                UnescapedIniValue(text.sliced(equals + 1), value, list) ? IniListValue(list) : IniTextValue(value);
        }
    }
    return content;
}

} // namespace qm
