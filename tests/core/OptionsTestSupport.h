#pragma once
// Shared by the tests of the options dialog, the tip of the day, the about box and the user
// applications: a main window without the start-up questions, scripted colour and font dialogs,
// and a way to act on a modal dialog while it runs.
#include "TestEnv.h"

#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Options.h"
#include "editor/KeywordTables.h"
#include "mainwindow/frmMain.h"
#include "platform/ColorFontDialog.h"
#include "platform/SettingsStore.h"

#include <QPointer>
#include <QTimer>
#include <functional>

namespace qm::test {

// The options as a fresh store gives them, and a shown main window with no code window open.
inline void ResetOptions(const QString& dataFolder)
{
    DataFolder = dataFolder;
    CurrentOptions = DefaultOptions();
    ShowTips = true;
    for (int k = 1; k <= 10; ++k)
        UserApps[k] = "none";
}

inline void ShowMainWindow(const QString& dataFolder)
{
    ResetOptions(dataFolder);
    BuildKeywordLists();
    MainForm = new frmMain;
    MainForm->show();
}

// Answers colour dialogs from a queue (no result = Cancel) and records what was asked.
struct ScriptedColorDialog {
    QVector<ColorDialogRequest> shown;
    QQueue<std::optional<long>> answers;
    ScriptedColorDialog()
    {
        SetColorDialogResponder([this](const ColorDialogRequest& r) {
            shown.append(r);
            return answers.isEmpty() ? std::nullopt : answers.dequeue();
        });
    }
    ~ScriptedColorDialog() { test::FailUnscriptedColorDialog(); }
};

// Answers font dialogs from a queue (no result = Cancel) and records what was asked.
struct ScriptedFontDialog {
    QVector<FontDialogRequest> shown;
    QQueue<std::optional<FontChoice>> answers;
    ScriptedFontDialog()
    {
        SetFontDialogResponder([this](const FontDialogRequest& r) {
            shown.append(r);
            return answers.isEmpty() ? std::nullopt : answers.dequeue();
        });
    }
    ~ScriptedFontDialog() { test::FailUnscriptedFontDialog(); }
};

// What the settings file holds for `key` (read afresh from disk).
inline QString StoredSetting(const QString& key)
{
    if (!ReloadSettings())
        return QStringLiteral("<not written>");
    return GetSetting(AppTitle, SettingsSection, key, "<missing>");
}

} // namespace qm::test
