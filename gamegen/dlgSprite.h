#pragma once
// The sprite properties dialog: edits one sprite of a game (its frame bitmaps, orientation,
// scale, cycling, visibility, start position, automatic movement and whether the user controls
// it) and renames it. It reads the sprite when it is made and writes it back on OK; a rename
// takes effect at once.
#include "gamegen/GameModel.h"

#include <QDialog>
#include <QPoint>
#include <QVector>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qm {

class dlgSprite : public QDialog {
    Q_OBJECT
public:
    // Edits `game`'s sprite in slot `curSprite`; `renamed` runs after each rename.
    dlgSprite(Game& game, int curSprite, std::function<void()> renamed, QWidget* parent = nullptr);

    // The data format of a drag between the two lists: the name of the list it began in.
    inline static const QString DragFormat = QStringLiteral("application/x-quillmere-sprite-bitmap");

    QGroupBox* Frame1 = nullptr;  // "Orientation"
    QVector<QRadioButton*> optOrient;
    QGroupBox* Frame2 = nullptr;  // "Scale"
    QVector<QRadioButton*> optScale;
    QGroupBox* Frame3 = nullptr;  // "Cycle"
    QVector<QRadioButton*> optCycle;
    QLabel* lblBmps = nullptr;
    QListWidget* lstBmps = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* lstSpriteBmps = nullptr;
    QCheckBox* chkVisible = nullptr;
    QCheckBox* chkUser = nullptr;
    QVector<QLabel*> Label2;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    QLineEdit* txtAutoX = nullptr;
    QLineEdit* txtAutoY = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* DragLabel = nullptr;

    void Form_Load();
    void chkUser_Click();
    void EnableAutoMove();
    void Command1_Click();
    // A drop on one list of a drag that began in the list named `source`.
    void lstSpriteBmps_DragDrop(const QString& source);
    void lstBmps_DragDrop(const QString& source);
    void OKButton_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Game& game;
    const int curSprite;
    const std::function<void()> renamed;
    QListWidget* pressedList = nullptr;
    QPoint pressedAt;

    void StartDrag(QListWidget* list, int y);
};

} // namespace qm
