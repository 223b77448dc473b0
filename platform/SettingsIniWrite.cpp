// Writing INI text (SettingsIni.h) byte for byte as the settings class writes the store's file.
#include "platform/SettingsIni.h"

#include <QDataStream>
#include <QIODevice>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringEncoder>
#include <QStringList>
#include <algorithm>

namespace qm {

namespace {

// A section or entry name: letters, digits, '_', '-' and '.' as they are, '/' as '\', any other
// character as "%XX", or "%UXXXX" past Latin-1.
void AppendIniName(const QString& name, QByteArray& out)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                   c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 15];
        }
    }
}

bool IsHexLetterOrDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// One text value: control characters, quotes and backslashes escaped, the rest as UTF-8 (bytes
// and streamed values, which are Latin-1, with "\x" past ASCII), in quotes when it holds ';', ','
// or '=' or begins or ends with a blank.
void AppendIniText(const QString& text, QByteArray& out)
{
    const bool utf8 = !text.startsWith(QLatin1String("@ByteArray(")) && !text.startsWith(QLatin1String("@Variant(")) &&
                      !text.startsWith(QLatin1String("@DateTime("));
    const qsizetype start = out.size();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    bool quote = false;
    bool hexBefore = false;  // a hex escape or "\0" came last: a hex digit after it is escaped too
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        quote = quote || c == u';' || c == u',' || c == u'=';
        if (hexBefore && IsHexLetterOrDigit(c)) {
            out += "\\x" + QByteArray::number(uint(c), 16);
            continue;
        }
        hexBefore = false;
        static const char named[][2] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'},
                                        {'\t', 't'}, {'\v', 'v'}, {'"', '"'},  {'\\', '\\'}};
        const auto* pair = std::find_if(std::begin(named), std::end(named), [c](const char* p) { return p[0] == c; });
        if (c == 0) {
            out += "\\0";
            hexBefore = true;
        } else if (pair != std::end(named)) {
            out += '\\';
            out += (*pair)[1];
        } else if (c <= 0x1F || (c >= 0x7F && !utf8)) {
            out += "\\x" + QByteArray::number(uint(c), 16);
            hexBefore = true;
        } else if (utf8) {
            out += toUtf8(QStringView(&qc, 1));
        } else {
            out += char(c);
        }
    }
    if (quote || (start < out.size() && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A value other than a list as text: numbers and truth values as text, bytes, geometry and other
// values in their "@" forms ("@@" for a text that begins with "@").
QString IniValueText(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        return QLatin1String("@ByteArray(") + QLatin1String(v.toByteArray()) + u')';
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        const QString text = v.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + u')';
        return text.startsWith(u'@') ? u'@' + text : text;
    }
    case QMetaType::QRect: {
        const QRect r = v.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize:
        return QString::asprintf("@Size(%d %d)", v.toSize().width(), v.toSize().height());
    case QMetaType::QPoint:
        return QString::asprintf("@Point(%d %d)", v.toPoint().x(), v.toPoint().y());
    default: {
        const bool dateTime = v.userType() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << v;
        }
        return QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + QLatin1String(bytes) + u')';
    }
    }
}

void AppendIniValue(const QVariant& value, QByteArray& out)
{
    const int type = value.metaType().id();
    if (type != QMetaType::QStringList && (type != QMetaType::QVariantList || value.toList().size() == 1)) {
        AppendIniText(IniValueText(value), out);
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty())
        out += "@Invalid()";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        AppendIniText(IniValueText(items[i]), out);
    }
}

} // namespace

QByteArray WriteIni(const IniContent& content)
{
    std::map<QString, std::map<QString, const QVariant*>> sections;
    for (const auto& [name, value] : content) {
        const qsizetype slash = name.indexOf(u'/');
        if (slash < 0)
            sections[QString()][name] = &value;
        else
            sections[name.left(slash)][name.sliced(slash + 1)] = &value;
    }
    QByteArray out;
    for (const auto& [section, entries] : sections) {
        QByteArray header;
        AppendIniName(section, header);
        if (header.isEmpty())
            header = "General";
        else if (header.compare("general", Qt::CaseInsensitive) == 0)
            header = "%General";
        if (!out.isEmpty())
            out += '\n';
        out += '[' + header + "]\n";
        for (const auto& [key, value] : entries) {
            AppendIniName(key, out);
            out += '=';
            AppendIniValue(*value, out);
            out += '\n';
        }
    }
    return out;
}

} // namespace qm
