#pragma once
// The sprite mask maker: turns a sprite bitmap (a figure on black) into the masked sprite the
// language draws, shows it and saves it; its batch masker does the same to a whole folder.
#include <QDialog>
#include <QImage>
#include <functional>

class QCloseEvent;
class QPushButton;

namespace qm {

class PictureBox;

class frmMask : public QDialog {
    Q_OBJECT
public:
    // `currentFolder` gives the folder the file dialogs and the batch masker start in.
    explicit frmMask(std::function<QString()> currentFolder, QWidget* parent = nullptr);

    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdBatch = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdExit = nullptr;
    PictureBox* picMask = nullptr;
    PictureBox* picSprite = nullptr;

    // Loads the sprite and shows its masked bitmap; False, after a message, when the file is no
    // picture that can be read.
    bool DoMask(const QString& sFile);
    // The whole drawing area: the masked bitmap, or the empty white area before any.
    QImage Drawing() const;
    QString CurrentFolder() const { return currentFolder(); }

    void cmdOpen_Click();
    void cmdBatch_Click();
    void cmdSave_Click();
    void cmdHelp_Click();

protected:
    // The batch masker closes with the mask maker it masks in.
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<QString()> currentFolder;
};

} // namespace qm
