#pragma once
#include <QString>

// The application object: version data and the Opening event.
class App {
public:
    static App* instance(); // null before start-up made it
    static App* create();   // makes and registers the one App

    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
    int StageCode = 0;
    QString LongVersion;
    QString ShortVersion;
    QString PackageInfo;

    void Event_Opening();

private:
    App() = default; // the constructor does nothing
};

namespace startup {
// The steps before the event loop: file types, the App object with its version
// data and the menu bar.
void EarlyStartup();
// The late step: builds the main window (hidden).
void LateStartup();
// The whole program: start-up, the event loop, the exit status.
int run(int argc, char** argv);
} // namespace startup
