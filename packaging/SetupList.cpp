/*
 * Writes the setup.lst text with IniFile. The title and description are made one line, and each
 * package file name is sent to [SystemFiles], to ExeName or to [Files]. Every file name is read
 * back the way the installer reads it, and the first one that doesn't survive unchanged makes the
 * whole result fail with that name.
 */
#include "packaging/SetupList.h"

#include "installer/IniFile.h"

#include <QDir>
#include <string>

namespace qm {

namespace {

// The view points into `bytes` without copying, so the array must outlive each call that uses it.
std::string_view View(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

// Line breaks and other control characters (tabs aside) become blanks.
QByteArray OneLine(QByteArray text)
{
    // A CR LF pair is replaced first so that it becomes one blank, not two.
    text.replace("\r\n", " ");
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            c = ' ';
    return text;
}

// A description of several lines reaches the installer as its first line: only that is written, so
// that the lines after it cannot stand in the manifest as keys of their own.
QByteArray FirstLine(const QByteArray& text)
{
    const qsizetype end = text.indexOf('\n');
    if (end < 0)
        return text;
    // "One\r\nTwo" gives "One": the CR before the LF is dropped as well.
    return text.left(end > 0 && text[end - 1] == '\r' ? end - 1 : end);
}

bool MadeByPackaging(const QByteArray& name, const QByteArray& archiveName)
{
    for (const QByteArray& own : {QByteArray("setup.lst"), QByteArray("setup.exe"), QByteArray("uninstall.exe"), archiveName})
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QStringList PackageFolderFiles(const QString& packageDir)
{
    return QDir(packageDir).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList OtherCaseSetupLists(const QString& packageDir)
{
    QStringList names;
    for (const QString& name : QDir(packageDir).entryList(QDir::Files))
        if (name.compare(SetupListName, Qt::CaseInsensitive) == 0 && name != SetupListName)
            names.append(name);
    return names;
}

SetupListText MakeSetupList(const SetupListValues& values)
{
    IniFile ini;
    std::optional<QByteArray> unwritable;
    // The value is read back with the installer's missing-value marker and buffer size; only the
    // first value that comes back different is kept.
    const auto write = [&](const char* section, const std::string& key, const QByteArray& value) {
        const bool written = ini.Set(section, key, View(value));
        if ((!written || ini.Get(section, key, SetupMissingValue, SetupValueBuffer) != View(value)) && !unwritable)
            unwritable = value;
    };

    ini.Set("Setup", "ExeTitle", View(OneLine(values.ExeTitle)));
    ini.Set("Setup", "ExeDescription", View(OneLine(FirstLine(values.ExeDescription))));
    if (!values.Icon.isEmpty())
        write("Setup", "Icon", values.Icon);
    int systemFiles = 0;
    int files = 0;
    for (const QByteArray& name : values.files) {
        // "Lib.DLL" gives "dll"; a name shorter than three characters is compared whole.
        const QByteArray ending = name.right(3).toLower();
        if (MadeByPackaging(name, values.archiveName))
            continue;
        if (ending == "dll" || ending == "sll")
            write("SystemFiles", "File" + std::to_string(++systemFiles), name);
        else if (name == values.ExeName)
            write("Setup", "ExeName", name);
        else
            write("Files", "File" + std::to_string(++files), name);
    }
    if (unwritable)
        return {{}, unwritable};
    const std::string text = ini.Text();
    return {QByteArray(text.data(), qsizetype(text.size())), std::nullopt};
}

} // namespace qm
