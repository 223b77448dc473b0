#pragma once
// The AVI maker: a list of bitmaps of one size and depth becomes an AVI film of one key frame per
// bitmap, at 1 to 30 frames per second, uncompressed or compressed with a chosen compressor.
#include "media/AviRules.h"
#include "media/AviWriter.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qm {

class frmAVI : public QDialog {
    Q_OBJECT
public:
    explicit frmAVI(QWidget* parent = nullptr);
    ~frmAVI() override;

    // Asks which compressor to write the frames with; none when the user cancels. Shows a choice
    // dialog unless replaced.
    std::function<std::optional<AviCompressor>(QWidget*)> chooseCompressor;

    // The folder the add dialog ended in last, kept for the rest of the program's run.
    inline static QString LastFolder;

    QListWidget* lstDIBList = nullptr;
    QLabel* imgPreview = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdFileOpen = nullptr;
    QPushButton* cmdClearList = nullptr;
    QLabel* lblFrameRate = nullptr;
    QLabel* lblfps = nullptr;
    QLineEdit* txtFPS = nullptr;
    QPushButton* cmdWriteAVI = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void cmdFileOpen_Click();
    void cmdClearList_Click();
    void cmdWriteAVI_Click();
    void cmdCancel_Click();
    void ShowPreview(const class cDIB& dib);
    FileResult<> WriteFrames(AviWriter& writer, class cDIB& dib);

    std::optional<DIBFormat> m_format;  // taken from the first accepted bitmap
};

} // namespace qm
