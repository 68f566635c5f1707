#pragma once
// The viewer: one slide in an HTML view, a typed address to load or add, and the
// capture of the view as the active slide's thumbnail.
#include "platform/window.h"

#include <QLineEdit>
#include <QPushButton>

class QWebEngineView;

class Window2 : public platform::DesktopWindow {
    Q_OBJECT
public:
    // The open viewer, or a new one built and shown.
    static Window2* instance();
    static Window2* existing();
    ~Window2() override;

    QWebEngineView* HTMLViewer1() const;
    QPushButton* PushButtonThumbnail() const;
    QPushButton* PushButtonClose() const;
    QLineEdit* EditField1() const;
    QPushButton* PushButtonLoad() const;
    QPushButton* PushButtonAdd() const;

    void PushButtonThumbnail_Pressed();
    void PushButtonClose_Pressed();
    void PushButtonLoad_Pressed();
    void PushButtonAdd_Pressed();
    bool _FileCloseSlide_Action();
    bool _FileThumbnail_Action();

    // DesktopHTMLViewer.LoadURL: starts loading and returns at once.
    void LoadURL(const QString& url);

private:
    Window2();
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
};
