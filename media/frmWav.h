#pragma once
// The sound previewer: browse drives and folders for wave and MIDI files, play one, stop it and
// save a copy of it. PlayWAV, PlayMID and CloseSound serve other windows too.
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qm {

class FolderLists;

class frmWav : public QDialog {
    Q_OBJECT
public:
    // The folder list opens at `folder`; `setStatusText` shows the played file's path in the main
    // window's status line.
    explicit frmWav(const QString& folder, std::function<void(const QString&)> setStatusText = {},
                    QWidget* parent = nullptr);

    static void PlayMID(const QString& midiName);
    static void CloseSound();
    static void PlayWAV(const QString& wavName);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QListWidget* Fil = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Drive1 = nullptr;
    QPushButton* cmdPlay = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fil_Click();
    void cmdPlay_Click();
    void cmdStop_Click();
    void cmdCopy_Click();
    void cmdExit_Click();
    QString SoundPath() const;

    std::function<void(const QString&)> m_setStatusText;
    FolderLists* lists = nullptr;  // Drive1, Dir1 and Fil
};

} // namespace qm
