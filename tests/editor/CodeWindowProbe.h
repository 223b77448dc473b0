#pragma once
// What a test reads and drives of a code window that the window keeps to itself: its two views, the
// controls of its tool row and its hook, found by the object names they carry.
#include "editor/EditorHook.h"
#include "editor/frmDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

namespace qm::test {

class Probe {
public:
    explicit Probe(const frmDocument* window) : window(window) {}

    QsciScintilla* sci() const { return Find<QsciScintilla>("sci"); }
    QsciScintilla* sciSplit() const { return Find<QsciScintilla>("sciSplit"); }
    QToolButton* cmdToggle() const { return Find<QToolButton>("cmdToggle"); }
    QToolButton* cmdNext() const { return Find<QToolButton>("cmdNext"); }
    QToolButton* cmdPrev() const { return Find<QToolButton>("cmdPrev"); }
    QToolButton* cmdClear() const { return Find<QToolButton>("cmdClear"); }
    QComboBox* cboLabels() const { return Find<QComboBox>("cboLabels"); }
    QComboBox* cboSorted() const { return Find<QComboBox>("cboSorted"); }
    QPushButton* cmdBranch() const { return Find<QPushButton>("cmdBranch"); }
    QPushButton* cmdSort() const { return Find<QPushButton>("cmdSort"); }
    QCheckBox* chkWrap() const { return Find<QCheckBox>("chkWrap"); }
    QPushButton* cmdSplit() const { return Find<QPushButton>("cmdSplit"); }
    QPushButton* cmdZoomSmall() const { return Find<QPushButton>("cmdZoomSmall"); }
    QPushButton* cmdZoomDefault() const { return Find<QPushButton>("cmdZoomDefault"); }
    QPushButton* cmdZoomBig() const { return Find<QPushButton>("cmdZoomBig"); }
    // The hook on the main view, on while the window is the active child.
    EditorHook* hook() const { return Find<EditorHook>("hook"); }

private:
    // A control the window must have: a test that names one it lacks stops at once. Only a class
    // with its own meta-object can be told apart from others of the same name, so others are refused.
    template <class T>
    T* Find(const char* name) const
    {
        static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "a probed control's class needs Q_OBJECT");
        T* found = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
        if (!found)
            qFatal("The code window has no %s.", name);
        return found;
    }

    const frmDocument* window;
};

} // namespace qm::test
