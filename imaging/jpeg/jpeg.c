/* The image-loading library for VUVAR programs: loads a picture file of any kind the system's
   picture loader reads and hands back a new 24-bit bitmap, and reports a bitmap's size. It keeps
   no state; every call stands alone. */
#define COBJMACROS
#include <windows.h>
#include <olectl.h>

/* The file's bytes in a stream over movable global memory that the stream owns, or NULL. */
static IStream* ReadFileStream(LPCSTR file, DWORD* size)
{
    HANDLE handle = CreateFileA(file, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    HGLOBAL memory = NULL;
    IStream* stream = NULL;
    DWORD read = 0;
    BOOL ok = FALSE;
    if (handle == INVALID_HANDLE_VALUE)
        return NULL;
    *size = GetFileSize(handle, NULL);
    if (*size != INVALID_FILE_SIZE && *size > 0)
        memory = GlobalAlloc(GMEM_MOVEABLE, *size);
    if (memory) {
        void* bytes = GlobalLock(memory);
        ok = bytes && ReadFile(handle, bytes, *size, &read, NULL) && read == *size;
        GlobalUnlock(memory);
    }
    CloseHandle(handle);
    if (ok && SUCCEEDED(CreateStreamOnHGlobal(memory, TRUE, &stream)))
        return stream;
    if (memory)
        GlobalFree(memory);
    return NULL;
}

/* Renders the picture upright into a new w by h 24-bit DIB section made for the window's display
   (the screen's when hWnd is 0); NULL when the section can't be made. */
static HBITMAP RenderPicture(IPicture* picture, HWND hWnd)
{
    HDC display = GetDC(hWnd);
    HDC memory = CreateCompatibleDC(display);
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    BITMAPINFO info;
    void* bits = NULL;
    HBITMAP bitmap = NULL;
    IPicture_get_Width(picture, &width);
    IPicture_get_Height(picture, &height);
    if (width < 1)
        width = 1;
    if (height < 1)
        height = 1;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = MulDiv(width, GetDeviceCaps(display, LOGPIXELSX), 2540);
    info.bmiHeader.biHeight = MulDiv(height, GetDeviceCaps(display, LOGPIXELSY), 2540);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    if (memory)
        bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        RECT bounds = {0, 0, info.bmiHeader.biWidth, info.bmiHeader.biHeight};
        IPicture_Render(picture, memory, 0, 0, info.bmiHeader.biWidth, info.bmiHeader.biHeight, 0, height, width,
                        -height, &bounds);
        SelectObject(memory, previous);
    }
    ReleaseDC(hWnd, display);
    if (memory)
        DeleteDC(memory);
    return bitmap;
}

HBITMAP WINAPI LoadImageFile(HWND hWnd, LPCSTR file)
{
    DWORD size = 0;
    IStream* stream = ReadFileStream(file, &size);
    IPicture* picture = NULL;
    HBITMAP bitmap = NULL;
    HRESULT loaded;
    if (!stream)
        return NULL;
    loaded = OleLoadPicture(stream, (LONG)size, FALSE, &IID_IPicture, (void**)&picture);
    IStream_Release(stream);
    if (FAILED(loaded) || !picture)
        return NULL;
    bitmap = RenderPicture(picture, hWnd);
    IPicture_Release(picture);
    return bitmap;
}

/* The width and height fields of a bitmap's description; 0 for a handle that is no bitmap. */
DWORD WINAPI ImageWidth(HBITMAP hImage)
{
    BITMAP description;
    return GetObjectA(hImage, sizeof description, &description) ? (DWORD)description.bmWidth : 0;
}

DWORD WINAPI ImageHeight(HBITMAP hImage)
{
    BITMAP description;
    return GetObjectA(hImage, sizeof description, &description) ? (DWORD)description.bmHeight : 0;
}
