#pragma once
// The Open and Save file dialogs behind properties: owner, filter, initial folder, title, default
// extension and the usual options. Each dialog updates Flags, FilterIndex, Filter and
// InitDirectory, so a second dialog on the same object starts from the first one's results.
#include <QString>

namespace qm {

class cFileDlg {
public:
    // Dialog option bits, as the flags word carries them.
    enum : qint32 {
        OfnReadOnly = 0x1, OfnOverwritePrompt = 0x2, OfnHideReadOnly = 0x4, OfnEnableHook = 0x20,
        OfnEnableTemplate = 0x40, OfnAllowMultiSelect = 0x200, OfnFileMustExist = 0x1000
    };

    cFileDlg();

    qint64 OwnerHwnd() const { return m_ownerHwnd; }
    void setOwnerHwnd(qint64 vHwnd) { m_ownerHwnd = vHwnd; }
    bool FileMustExist() const { return m_fileMustExist; }
    void setFileMustExist(bool vNewValue) { m_fileMustExist = vNewValue; }
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool vNewValue) { m_multiSelect = vNewValue; }
    bool ReadOnly() const { return m_readOnly; }
    bool HideReadOnly() const { return m_hideReadOnly; }
    void setHideReadOnly(bool vNewValue) { m_hideReadOnly = vNewValue; }
    // Description and pattern pairs; every separator is "|" or ":". After a dialog, the chosen
    // pair as description, NUL, pattern.
    QString Filter() const { return m_filter; }
    void setFilter(const QString& vFilterString) { m_filter = vFilterString; }
    qint32 FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(qint32 vIndex) { m_filterIndex = vIndex; }
    QString InitDirectory() const { return m_initDirectory; }
    void setInitDirectory(const QString& DirPath) { m_initDirectory = DirPath; }
    // A special folder by its classic number (5 the documents folder, 0 the desktop, ...);
    // an unknown number leaves InitDirectory empty.
    void setInitDirectorySpecial(qint32 SpecialDirectory);
    QString DlgTitle() const { return m_dlgTitle; }
    void setDlgTitle(const QString& title) { m_dlgTitle = title; }
    QString DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString& fileExt) { m_defaultExt = fileExt; }
    qint32 Flags() const { return m_flags; }
    void setFlags(qint32 vFlags) { m_flags = vFlags; }
    bool OverwritePrompt() const { return m_overwritePrompt; }
    void setOverwritePrompt(bool vShowPrompt) { m_overwritePrompt = vShowPrompt; }

    // Show a dialog. On entry the arguments hold the starting file name and title, on return the
    // chosen ones; both are empty and the result false when the user cancelled.
    bool VBGetOpenFileName(QString& fileName, QString& fileTitle);
    bool VBGetOpenFileNamePreview(QString& fileName, QString& fileTitle);
    bool VBGetSaveFileName(QString& fileName, QString& fileTitle);
    static bool ExistFile(const QString& sSpec);
    // The file's name as a dialog shows it; empty for a name that is no file name.
    static QString VBGetFileTitle(const QString& sFile);

private:
    bool ShowDialog(bool save, QString& fileName, QString& fileTitle);
    static QString FilterLookup(const QString& filters, qint32 n);
    static QString GetSpecialFolder(qint32 number);

    qint64 m_ownerHwnd = -1;
    bool m_fileMustExist = true;
    bool m_multiSelect = false;
    bool m_readOnly = false;
    bool m_hideReadOnly = true;
    QString m_filter;
    qint32 m_filterIndex = 0;
    QString m_initDirectory;
    QString m_dlgTitle;
    QString m_defaultExt;
    qint32 m_flags = 0;
    bool m_overwritePrompt = true;
};

} // namespace qm
