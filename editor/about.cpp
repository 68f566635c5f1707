#include "editor/module1.h"
#include "editor/window1.h"
#include "editor/windowintro.h"

namespace Module1 {

void about() {
    version = QStringLiteral("2.22 August 10, 2022");
    websource = QStringLiteral(PAGEWICK_UPDATE_BASE);
    Window1::instance()->Refresh();
    WindowIntro::instance()->Label1()->setText(
        QStringLiteral("Create or edit a slide show from web pages") + CR +
        QStringLiteral("(html, pdf) to be played back in a browser."));
    // The whole guide goes into the middle label; CR + CR leaves a blank line between its
    // sections.
    WindowIntro::instance()->Label2()->setText(
        QStringLiteral("To begin LOAD SHOW or LOAD FOLDER or SAVE SHOW to establish the home "
                       "folder. Remember to select the show and not the thumbnail page. NEW "
                       "replaces existing selections.") +
        CR + CR + QStringLiteral("CLICK on a slide to make it active. ") + CR +
        QStringLiteral("\u2022 the upper TEXT BOX will show the path and filename,") + CR +
        QStringLiteral("\u2022 VIEW SLIDE will show the slide and offer an option to create its "
                       "thumbnail image or to add a web page from another site, ") +
        CR + QStringLiteral("\u2022 DELETE SLIDE will remove the active slide from the show,") +
        CR +
        QStringLiteral("\u2022 ADD SLIDE opens a dialog box to choose a slide to be inserted "
                       "before the active slide. Select either html or its jpg thumbnail.") +
        CR +
        QStringLiteral("\u2022 You can also drag the active slide to a new position. See MOVE.") +
        CR + CR +
        QStringLiteral("MAKE CONTENTS SLIDE will produce a web page located at the end of the "
                       "show from previously created thumbails.") +
        CR + CR +
        QStringLiteral("SAVE SHOW creates a web page with links to be played in a browser.  "
                       "Remember to do this or any changes will be lost. ") +
        CR);
    WindowIntro::instance()->Label3()->setText(
        QStringLiteral("Copyright \u00A9 2022 the Pagewick developers.") + CR +
        QStringLiteral("Version ") + version + QStringLiteral(" (64 bit) HiDPI."));
    WindowIntro::instance()->PushButton1()->setText(QStringLiteral("OK"));
    WindowIntro::instance()->PushButton2()->setText(QStringLiteral("Quit"));
    WindowIntro::instance()->show();
}

} // namespace Module1
