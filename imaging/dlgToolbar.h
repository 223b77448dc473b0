#pragma once
// The toolbar maker: the user composes a toolbar of image buttons and separators, each with a
// branch label and a tooltip, and "Create Code" writes the program that opens a window with it.
// Button images are custom pictures from files or the standard pictures, never both.
#include "imaging/ToolbarCode.h"

#include <QDialog>
#include <QImage>
#include <QVector>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qm {

class PictureBox;

// What the toolbar maker needs from the program around it.
struct ToolbarMakerServices {
    // Opens a new code window holding `code`, whose file is `path`; an empty one: a program without
    // a file yet ("untitled.bas").
    std::function<void(const QString& path, const QString& code)> ShowCode;
    std::function<void(const QString& path)> AddRecentFile;
    std::function<QString()> CurrentFolder;  // where the file dialogs start
};

class dlgToolbar : public QDialog {
    Q_OBJECT
public:
    explicit dlgToolbar(ToolbarMakerServices services, QWidget* parent = nullptr);

    qint16 btnIndex = 0;
    const ToolbarDesign& Design() const { return design; }
    // The image strip: entry k's picture in the square at x = 16k.
    const QImage& Strip() const { return strip; }

    QVector<QLabel*> Label1;  // 0 "Branch Labels:", 1 "Button Image List:"
    PictureBox* picBar = nullptr;
    PictureBox* picHide = nullptr;
    QComboBox* cboTips = nullptr;
    QVector<QGroupBox*> Frame2;
    QRadioButton* optFlat = nullptr;
    QRadioButton* optRaised = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* optThick = nullptr;
    QRadioButton* optBorder = nullptr;
    QRadioButton* optNoborder = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdStandard = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSep = nullptr;
    QComboBox* cboBranch = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void GetBranch();
    // Rewrites an existing image file as an 8-bit BMP with the halftone palette; False, after
    // the message "Error saving bitmap.", when that failed.
    static bool SavePic256(const QString& bName);
    void WriteToolbarWindow();
    void WriteToolbarStandard();
    void AddSeparator();

    void cmdAdd_Click();
    void cmdStandard_Click();
    void cmdSep_Click();
    void OKButton_Click();

protected:
    void done(int result) override;  // every way of closing empties the list

private:
    void DrawImage(const QImage& picture);
    // The branch label of the entry being added, shown as the list's last item.
    void ShowLabel(const QString& label);
    // Records the entry, its label shown already, and counts it.
    void AddEntry(const QString& label, const QString& tip);
    ToolbarDesign Options() const;

    ToolbarMakerServices services;
    ToolbarDesign design;
    QImage strip;
};

} // namespace qm
