; The Windows installer, lumora-setup.exe. It puts lumora.scr into the
; system folder, where the Screen Saver Settings list finds it, selects it as
; the current user's screen saver and registers an uninstaller that puts the
; previous screen saver back. /S installs and uninstalls silently.
;   makensis -DSCREEN_SAVER=path/lumora.scr -DICON=path/lumora.ico -DOUTPUT=path/lumora-setup.exe
;            -DVERSION=1.0.0 lumora-setup.nsi

Unicode true
!include LogicLib.nsh
; A 64-bit installer writes to the real system folder and registry, not to
; the 32-bit views Windows gives 32-bit programs.
Target amd64-unicode
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define PRODUCT "Lumora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumora"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SAVER_VALUE "SCRNSAVE.EXE"

Name "${PRODUCT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
OutFile "${OUTPUT}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
ShowInstDetails show
ShowUninstDetails show

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
    ; The saver selected before, unless that is already this one.
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}"
    ${If} $0 != "$SYSDIR\lumora.scr"
        WriteRegStr HKLM "${UNINSTALL_KEY}" "PreviousScreenSaver" "$0"
    ${EndIf}

    SetOutPath "$SYSDIR"
    File "${SCREEN_SAVER}"
    WriteRegStr HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}" "$SYSDIR\lumora.scr"
    WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"

    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} screen saver"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$SYSDIR\lumora.scr"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; Only a user who still has this saver selected gets the previous one back.
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "PreviousScreenSaver"
    ${If} $0 == "$SYSDIR\lumora.scr"
        ${If} $1 == ""
            DeleteRegValue HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}"
        ${Else}
            WriteRegStr HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}" "$1"
        ${EndIf}
    ${EndIf}

    Delete "$SYSDIR\lumora.scr"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
