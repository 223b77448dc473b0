' jpeg.bas
'
' Include file and demo for the image-loading library
' jpeg.dll.
'
' jpeg.dll loads an image file and returns a handle to a
' 24-bit memory bitmap. Pass the handle to loadbmp in
' place of a bitmap file name.
'
' Supported types: .jpg, .bmp, .ico, .emf, .wmf
' (jpeg, bitmap, icon, enhanced metafile and
' windows metafile)
'
' Two more functions return the width and the height of
' the image.
'
' The three functions are documented at the bottom of
' this file.
'
' How to use it in your own program:
'     open "jpeg.dll" for dll as #j
'     hPic=LoadImageFile(0, "photo.jpg")
'     if hPic<>0 then loadbmp "photo", hPic
'     ' draw it with drawbmp ...
'     unloadbmp "photo"
'     close #j
' Copy the three functions below to the end of your
' program, or include this file with its demo removed.
'
' Keep jpeg.dll in the folder of your program. Open it
' as a DLL before calling the functions, and close it
' when your program ends.
'
' You may use, copy and give away jpeg.dll and this file
' with your programs, free of charge. They come without
' any warranty.

nomainwin
open "jpeg.dll" for dll as #j

WindowWidth = DisplayWidth
WindowHeight = DisplayHeight

menu #1, "&File", "&Open Image", [open],_
    "&Save", [save], |, "E&xit", [quit]
menu #1, "&Help", "&About", [about]

open "JPEG.DLL Test" for graphics_fs as #1
print #1, "trapclose [quit]"
print #1, "down; fill lightgray;flush"

hW=hwnd(#1)
loaded=0
wait

[open]
    filedialog "Open Image",_
        "*.jpg;*.bmp;*.ico;*.emf;*.wmf", jname$
    if jname$="" then wait

    hPic=LoadImageFile(hW,jname$)
    if hPic=0 then
        notice "Function failed."
        wait
    end if

    print #1, "cls"
    if loaded then unloadbmp "demo"
    loadbmp "demo",hPic
    loaded=1

    hDemo=hbmp("demo")
    print #1, "drawbmp demo 0 0;flush"

    w=ImageWidth(hDemo)
    h=ImageHeight(hDemo)
    notice "Dimensions are ";w;" x ";h
    wait

[save]
    if loaded=0 then
        notice "No image to save."
        wait
    end if

    filedialog "Save As", "*.bmp", sname$
    if sname$="" then wait

    if lower$(right$(sname$,4))<>".bmp" then
        sname$=sname$+".bmp"
    end if

    bmpsave "demo", sname$
    wait

[about]
    notice "About jpeg.dll";chr$(13);_
        "Loads jpeg, bitmap, icon and ";_
        "metafile images as 24-bit ";_
        "memory bitmaps for loadbmp."
    wait

[quit]
    if loaded then unloadbmp "demo"
    close #1
    close #j
    end

' The functions of jpeg.dll

Function LoadImageFile(hWnd, file$)
    'hWnd: handle of the window whose
    '  display sets the size, or 0 for
    '  the screen
    'file$: the image file's name, with
    '  its path when needed
    'Returns the handle of a new 24-bit
    'memory bitmap, or 0 when the file
    'can't be read or is no image.
    'loadbmp takes the handle and
    'unloadbmp frees the bitmap.
    calldll #j, "LoadImageFile",_
    hWnd as ulong,_
    file$ as ptr,_
    LoadImageFile as ulong
    End Function

Function ImageWidth(hImage)
    'hImage: handle of a bitmap, such
    '  as hbmp("name")
    'Returns the bitmap's width in
    'pixels.
    calldll #j, "ImageWidth",hImage as long,_
    ImageWidth as ulong
    End Function

Function ImageHeight(hImage)
    'hImage: handle of a bitmap, such
    '  as hbmp("name")
    'Returns the bitmap's height in
    'pixels.
    calldll #j, "ImageHeight",hImage as long,_
    ImageHeight as ulong
    End Function



