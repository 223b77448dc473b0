#include "core/RecentFiles.h"

#include "core/Globals.h"
#include "core/Rgb.h"
#include "core/Settings.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace qm {

void AddRecentFile(const QString& path)
{
    const auto found = std::find(RecentFiles.begin(), RecentFiles.end(), path);
    if (found != RecentFiles.end()) {
        std::rotate(RecentFiles.begin(), found, found + 1);
    } else {
        std::rotate(RecentFiles.rbegin(), RecentFiles.rbegin() + 1, RecentFiles.rend());
        RecentFiles[0] = path;
        if (RecentCount < 12)
            ++RecentCount;
    }
    if (MainForm) {
        for (int i = 1; i <= 12; ++i)
            MainForm->mnuFileMRU[i]->setText(RecentFiles[i - 1]);
        for (int i = 1; i <= RecentCount; ++i) {
            MainForm->mnuFileMRU[i]->setEnabled(true);
            MainForm->mnuFileMRU[i]->setVisible(true);
        }
    }
    SaveMRU();
}

void SetStatusText(const QString& text)
{
    if (MainForm)
        MainForm->SetPanelText(1, text);
}

QString FileOpenedText(const QString& path)
{
    const QFileInfo info(path);
    const QLocale locale;
    const QDateTime modified = info.lastModified();
    return info.fileName() + "  Size:  " + QString::number((info.size() + 1023) / 1024) + " KB   Last Modified: " +
           locale.toString(modified.date(), QLocale::ShortFormat) + ' ' +
           locale.toString(modified.time(), QLocale::LongFormat);
}

void FillColorTable()
{
    ColorValues = {RGBValue(0, 0, 0),       RGBValue(255, 255, 255), RGBValue(192, 192, 192),
                   RGBValue(128, 128, 128), RGBValue(255, 0, 0),     RGBValue(128, 0, 0),
                   RGBValue(255, 255, 0),   RGBValue(128, 128, 0),   RGBValue(0, 255, 0),
                   RGBValue(0, 128, 0),     RGBValue(0, 255, 255),   RGBValue(0, 128, 128),
                   RGBValue(0, 0, 255),     RGBValue(0, 0, 128),     RGBValue(255, 0, 255),
                   RGBValue(128, 0, 128),   ButtonFaceColor};
    ColorNames = {"Black", "White",     "Lightgray", "Darkgray", "Red",      "Darkred",
                  "Yellow", "Brown",    "Green",     "Darkgreen", "Cyan",    "Darkcyan",
                  "Blue",  "Darkblue",  "Pink",      "Darkpink", "Buttonface"};
}

std::optional<long> ColorNameToRGB(const QString& name)
{
    for (size_t i = 0; i < ColorNames.size(); ++i)
        if (ColorNames[i] == name)
            return ColorValues[i];
    return std::nullopt;
}

std::optional<QString> RGBToColorName(const QString& value)
{
    const auto number = ReadSingle(value);
    if (!number)
        return std::nullopt;
    for (size_t i = 0; i < ColorValues.size(); ++i)
        if (double(ColorValues[i]) == *number)
            return ColorNames[i];
    return std::nullopt;
}

} // namespace qm
