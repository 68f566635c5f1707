#pragma once
// Every place where the program waits for a person or reaches outside the process
// goes through one replaceable hook. The defaults do the real thing; tests install
// their own answers.
#include "platform/folderitem.h"

#include <QString>
#include <functional>

class QWidget;

namespace platform {

struct FileDialogRequest {
    enum Kind { OpenFile, SaveFile, SelectFolder };
    Kind kind = OpenFile;
    QString filter;         // file-type names
    FolderItem initialFolder; // may be null, or a file
    QString promptText;
    QString suggestedFileName;
};

namespace hooks {

// A chosen file or folder, or a null item when the user cancels.
using DialogHook = std::function<FolderItem(const FileDialogRequest&)>;
using MessageHook = std::function<void(const QString&)>;
// Captures the whole screen into a PNG file at the given path, at `retina`
// pixels per point. Returns when the capture is done: true when the file was
// written whole, false when the capture failed.
using CaptureHook = std::function<bool(const QString& pngPath, int retina)>;
using ReachabilityHook = std::function<bool()>;
using OpenHook = std::function<void(const FolderItem&)>;
using QuitHook = std::function<void(int)>;

void setDialogHook(DialogHook hook);       // empty hook: the real dialogs
void setMessageHook(MessageHook hook);     // empty hook: the real message box
void setCaptureHook(CaptureHook hook);     // empty hook: the real screen capture
void setReachabilityHook(ReachabilityHook hook);
void setOpenHook(OpenHook hook);
void setQuitHook(QuitHook hook);

FolderItem showFileDialog(const FileDialogRequest& request);
// A modal message box with one OK button.
void messageBox(const QString& text);
bool captureScreen(const QString& pngPath, int retina);
bool networkIsConnected();
void openWithDefaultApplication(const FolderItem& item);
// Ends the event loop with the given exit code.
void quit(int code);

} // namespace hooks
} // namespace platform
