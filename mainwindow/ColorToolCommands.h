#pragma once
// The Tools menu commands of the colour previewer, the colour-names chart and the API text-editor
// program.
#include <QObject>
#include <QPointer>

namespace qm {

class frmColor;
class frmColorNames;
class IFrame;

class ColorToolCommands : public QObject {
    Q_OBJECT
public:
    explicit ColorToolCommands(IFrame& frame);
    void mnuToolRGB_Click();
    void mnuColorNames_Click();
    void mnuToolTE_Click();

private:
    QPointer<frmColor> colors;
    QPointer<frmColorNames> names;

    IFrame& frame;
};

} // namespace qm
