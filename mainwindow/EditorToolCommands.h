#pragma once
// The Options, Edit Tools and Tools menu commands that open the editor's tools: the custom-keywords
// editor, the syntax viewer and the snippet manager.
#include <QObject>
#include <QPointer>

namespace qm {

class IFrame;
class frmKeywords;
class frmSnip;
class frmSyntax;

class EditorToolCommands : public QObject {
    Q_OBJECT
public:
    explicit EditorToolCommands(IFrame& frame);
    void mnuOptionsKeywords_Click();
    void mnuSyntaxViewer_Click();
    void mnuToolSnipWork_Click();

private:
    QPointer<frmSyntax> syntax;
    QPointer<frmSnip> snippets;
    QPointer<frmKeywords> keywords;

    IFrame& frame;
};

} // namespace qm
