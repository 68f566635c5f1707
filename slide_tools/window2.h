#pragma once
// The viewer: one slide in an HTML view, a typed address to load or add, and the
// capture of the view as the active slide's thumbnail.
#include "platform/window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

class QWebEngineView;
class QCloseEvent;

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Window2();
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
};

namespace viewer {

// The URL the view loads for an address text. A "file:///" text is a native
// path after the prefix, taken literally (nothing percent-decoded); a "#" or "?"
// part counts as fragment or query only when the whole text names no file.
// Any other text is handed over as it stands.
QUrl urlForText(const QString& text);

// VIEW SLIDE's address: a web address (first four letters "http") unchanged,
// anything else "file:///" + the home folder by name + the address.
QString viewSlideAddress(const QString& address, const QString& showpath);

// Where "Save thumbnail" writes: the home folder by name + the address with its
// ".html" or ".pdf" part made ".jpg". An address that has neither (so the rule
// would leave it naming the slide file itself, or a non-thumbnail) gets the
// date-named path in showpath's folder: showpath itself when it is a folder,
// the folder that holds it when it is a file.
QString thumbnailPath(const QString& showpath, const QString& address, const QString& dateText,
                      bool showpathIsFile);

} // namespace viewer
