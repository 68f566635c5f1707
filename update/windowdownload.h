#pragma once
// The "Update" window: compares the running version with the newest one online
// and downloads the newest build to the desktop.
#include "platform/folderitem.h"
#include "platform/progressbar.h"
#include "platform/urlconnection.h"
#include "platform/window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class WindowDownload : public platform::DesktopWindow {
    Q_OBJECT
public:
    // The single update window; building it runs the whole version check.
    static WindowDownload* instance();
    static WindowDownload* existing();
    ~WindowDownload() override;

    platform::DesktopProgressBar* ProgressBar1() const;
    QLabel* StaticText2() const;
    QLabel* StaticText1() const;
    QPushButton* PushButton1() const;
    QPushButton* PushButton2() const;
    QLabel* StaticText3() const;
    QLineEdit* EditField1() const;
    QLabel* Label1() const;
    platform::URLConnection* FileDownloader() const;
    platform::URLConnection* Checker() const;

    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void FileDownloader_FileReceived(const QString& url, int httpStatus,
                                     const platform::FolderItem& file);
    void FileDownloader_ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes,
                                            const QByteArray& newData);
    void FileDownloader_Error(const QString& message);
    void FileDownloader_FileNotWritten(const platform::FolderItem& file, const QString& reason);
    void Event_Opening();

protected:
    void Event_Closing() override;

private:
    WindowDownload();
    void Layout();
    void CreateControls();
    void _CreateControls0();
};
