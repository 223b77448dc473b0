// Loads pictures through jpeg.dll under Wine and reports what came back.
//
//   jpegprobe.exe <library> <output folder> <picture>...
//
// For each picture prints "<picture>: 0" when LoadImageFile returned 0, else
// "<picture>: <ImageWidth> x <ImageHeight>, <bits per pixel> bits" and writes the bitmap's pixel
// memory as it is, under a bitmap file header, to <output folder>\<n>.bmp (n counting from 1).
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

using LoadImageFileCall = HBITMAP(WINAPI*)(HWND, LPCSTR);
using SizeCall = DWORD(WINAPI*)(HBITMAP);

namespace {

template <typename Call>
Call Export(HMODULE library, const char* name)
{
    return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

bool WriteBitmap(const std::string& path, const DIBSECTION& dib)
{
    const DWORD size = dib.dsBm.bmWidthBytes * dib.dsBm.bmHeight;
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof header + sizeof dib.dsBmih;
    header.bfSize = header.bfOffBits + size;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(&header, sizeof header, 1, file) == 1
        && std::fwrite(&dib.dsBmih, sizeof dib.dsBmih, 1, file) == 1 && std::fwrite(dib.dsBm.bmBits, size, 1, file) == 1;
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    const HMODULE library = argc > 2 ? LoadLibraryA(argv[1]) : nullptr;
    if (!library)
        return std::printf("no library\n"), 1;
    const auto load = Export<LoadImageFileCall>(library, "LoadImageFile");
    const auto width = Export<SizeCall>(library, "ImageWidth");
    const auto height = Export<SizeCall>(library, "ImageHeight");
    if (!load || !width || !height)
        return std::printf("missing exports\n"), 1;
    for (int i = 3; i < argc; ++i) {
        const HBITMAP bitmap = load(nullptr, argv[i]);
        DIBSECTION dib = {};
        if (!bitmap) {
            std::printf("%s: 0\n", argv[i]);
        } else if (GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib) {
            std::printf("%s: no DIB section\n", argv[i]);
        } else {
            std::printf("%s: %lu x %lu, %d bits\n", argv[i], width(bitmap), height(bitmap), dib.dsBm.bmBitsPixel);
            WriteBitmap(std::string(argv[2]) + "\\" + std::to_string(i - 2) + ".bmp", dib);
        }
        if (bitmap)
            DeleteObject(bitmap);
    }
    FreeLibrary(library);
    return 0;
}
