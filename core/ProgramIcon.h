#pragma once
// The program's icon (a quill on a page), drawn at the sizes the desktop asks for, and the
// desktop's entries that name it.
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>
#include <functional>
#include <future>
#include <stop_token>
#include <thread>

namespace qm {

// The sizes, in pixels, the icon is drawn at; `:/icons/quillmere-<size>.png` holds each, and
// `:/icons/quillmere.svg` the drawing itself.
const QList<int>& ProgramIconSizes();
// The icon; its pictures come from the read-ahead below while it exists.
QIcon ProgramIcon();
// The icon's name in the desktop's icon themes.
inline constexpr char ProgramIconName[] = "quillmere";

// Reads the icon's pictures on a thread of their own while the start-up goes on, for
// ProgramIcon() to take. Made once the application object exists and gone before it: going, it
// tells its thread to stop and waits for it, so no picture is being read while the application
// ends, whichever way the start-up ends.
class ProgramIconPreload {
public:
    ProgramIconPreload();
    ProgramIconPreload(const ProgramIconPreload&) = delete;
    ProgramIconPreload& operator=(const ProgramIconPreload&) = delete;
    ~ProgramIconPreload();

private:
    friend QIcon ProgramIcon();
    std::future<QList<QImage>> pictures;
    std::jthread reader;  // goes first: asks its thread to stop and waits for it
    static inline ProgramIconPreload* active = nullptr;
};

// Runs on the icon's read thread before it reads a picture, given the token that its read-ahead
// sets when it goes; tests hold the read with it.
inline std::function<void(std::stop_token)> BeforeProgramIconRead;

// A file of the program's resources (the desktop entry, the MIME package, the icon files).
QByteArray DesktopResource(const QString& path);

} // namespace qm
