#pragma once
// The media previewer: opens a MIDI, AVI, MPEG or MP3 file, plays it, shows the VUVAR code that
// plays the same file from a user's program, copies that code to the clipboard, saves a copy of
// the file and opens the AVI maker.
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace qm {

class frmMedia : public QWidget {
    Q_OBJECT
public:
    // `currentFolder` gives the folder the open dialog starts in.
    explicit frmMedia(std::function<QString()> currentFolder, QWidget* parent = nullptr);

    // Writes the playing code of the file `fName` of kind `ext` into the code box; false for a
    // missing file or an unknown kind, leaving the box as it was.
    bool WriteCodeMedia(const QString& fName, const QString& ext);
    // The code box's text with CR LF line ends, as the code is pasted into programs.
    QString CodeText() const;

    QLabel* lblNow = nullptr;
    QLabel* lblFile = nullptr;
    QPlainTextEdit* txtCode = nullptr;
    QPushButton* cmdCode = nullptr;
    QCheckBox* chkPath = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdPlay = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdAVI = nullptr;
    QTimer* tmrPlay = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdOpen_Click();
    void cmdPlay_Click();
    void cmdStop_Click();
    void cmdCopy_Click();
    void cmdCode_Click();
    void cmdAVI_Click();
    void cmdExit_Click();
    void RegenerateCode();
    void tmrPlay_Timer();
    void Form_Unload();
    bool FileIsOpen() const;
    void EnableFileButtons(bool enabled);

    std::function<QString()> currentFolder;
};

} // namespace qm
