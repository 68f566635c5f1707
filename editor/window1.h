#pragma once
// The main window: button bar, status line, address field, size field, the list of
// addresses and the thumbnail grid with its scroll bar.
#include "platform/window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

class QPainter;

class Window1 : public platform::DesktopWindow {
    Q_OBJECT
public:
    // The single main window, built (hidden) on first use.
    static Window1* instance();
    // The open main window, or null (does not build one).
    static Window1* existing();
    ~Window1() override;

    // Control accessors, looked up by name.
    QPushButton* PushButtonRefresh() const;
    QPlainTextEdit* EditField1() const;
    platform::DesktopCanvas* Canvas1() const;
    QLineEdit* EditField2() const;
    QScrollBar* ScrollBar1() const;
    QPushButton* PushButtonSaveShow() const;
    QPushButton* PushButtonDelete() const;
    QPushButton* PushButtonAdd() const;
    QPushButton* PushButtonOpen() const;
    QPushButton* PushButtonContents() const;
    QPushButton* PushButtonOpenFolder() const;
    QLineEdit* EditField3() const;
    QCheckBox* CheckBox1() const;
    QPushButton* PushButtonView() const;
    QLineEdit* EditField4() const;
    QLabel* StaticText1() const;
    QPushButton* PushButtonMove() const;

    // Control-event handlers.
    void PushButtonRefresh_Pressed();
    void Canvas1_FocusReceived();
    void Canvas1_MouseUp(int x, int y);
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_DoublePressed(int x, int y);
    void Canvas1_Paint(QPainter& g);
    bool Canvas1_MouseWheel(int x, int y, int deltaX, int deltaY);
    void ScrollBar1_ValueChanged();
    void PushButtonSaveShow_Pressed();
    void PushButtonDelete_Pressed();
    void PushButtonAdd_Pressed();
    void PushButtonOpen_Pressed();
    void PushButtonContents_Pressed();
    void PushButtonOpenFolder_Pressed();
    void PushButtonView_Pressed();
    void EditField4_TextChanged();
    void PushButtonMove_Pressed();

    // Menu handlers.
    bool _FileSaveShow_Action();
    bool _FileAddSlide_Action();
    bool _FileDeleteSlide_Action();
    bool _FileOpenShow_Action();
    bool _FileViewSlide_Action();
    bool _FileMakeContents_Action();
    bool _FileAboutthisprogram_Action();
    bool _FileCheckforupdates_Action();

    // The grid: paints every slide, rewrites the list of addresses and cheight.
    void draw(QPainter& g);
    // The slide number under a canvas point, 0 for none.
    qint64 id(qint64 x, qint64 y);

    // After the slide list changed: keeps the offset within the grid's extent and
    // requests a repaint of the grid, later.
    void refreshCanvas();

    // An address as the list of addresses and the reports show it: whole up to a
    // bound that any real address keeps within, then cut with "…".
    static QString listedAddress(const QString& address);

protected:
    void Event_Opening();
    void Event_Resized() override;
    void Event_Closing() override;

private:
    Window1();
    void Layout();
    void CreateControls();
    void AddMenuHandlers();

    // After the grid's extent changed: the offset back within it, so some of the grid shows.
    void keepOffsetInExtent();

    QStringList m_listedPaths; // the addresses draw last wrote into EditField1
    QString m_listedLineEnd;   // and the line end it used
    bool m_listTouched = true; // EditField1 changed by someone else since then
};
