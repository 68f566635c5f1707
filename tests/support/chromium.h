#pragma once
// Plays a page in headless Chromium and gives back the document as it stands
// after its scripts ran.
#include <QString>
#include <QStringList>

namespace testsupport {
// The chromium executable, or empty when none is installed.
QString chromiumPath();
// Runs headless Chromium on url (a file:// address or a local path) with a fresh
// profile and returns the serialised DOM after `budgetMs` of virtual time.
// extraFlags are added to the command line (for instance
// "--allow-file-access-from-files"). Returns an empty text when Chromium fails.
QString chromiumDumpDom(const QString& url, int budgetMs = 5000,
                        const QStringList& extraFlags = {});
} // namespace testsupport
