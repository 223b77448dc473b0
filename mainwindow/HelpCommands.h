#pragma once
// Commands that open something outside the program: the program's help and the language's help
// files, the links, the desktop's own programs, and the colour and font dialog previewers.
#include <QObject>

namespace qm {

class IFrame;

class HelpCommands : public QObject {
    Q_OBJECT
public:
    explicit HelpCommands(IFrame& frame);
    void mnuHelpInstruct_Click();
    void mnuHelpTutorial_Click();
    void mnuHelpContents_Click();
    void mnuHelpOption_Click();
    void mnuHelpForum_Click();
    void mnuHelpEmail_Click();
    void mnuEvHome_Click();
    void mnuEvGroup_Click();
    void mnuEvForum_Click();
    void mnuEvNews_Click();
    void mnuEvLinks_Click();
    void mnuExplorer_Click();
    void mnuNotepad_Click();
    void mnuWordpad_Click();
    void mnuPaint_Click();
    void mnuSoundRec_Click();
    void mnuCalculator_Click();
    void mnuColorDialog_Click();
    void mnuToolFont_Click();

private:
    IFrame& frame;
    // The colour previewer's last colour.
    qint16 PreviewRed = 0;
    qint16 PreviewGreen = 0;
    qint16 PreviewBlue = 0;
};

} // namespace qm
