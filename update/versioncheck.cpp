/*
 * Turns an update-check reply into the text shown in the update window, and builds the fixed
 * messages for no network, an over-long reply, a failed request and a failed download. Every
 * message puts the caller's line break between its sentences, so the caller picks the separator.
 * judgeReply rejects any reply containing "<", then compares the reply with the running version
 * case-insensitively. Only a newer reply sets newerOnline.
 */
#include "update/versioncheck.h"

#include "platform/text.h"

namespace update {

namespace {
// A reply is laid out in the window's label only this far.
QString shown(const QString& reply) {
    // Longer replies are cut to kShownReplyLength characters plus an ellipsis; the test expects a
    // long run of digits to show as 100 of them followed by the ellipsis.
    if (reply.size() <= kShownReplyLength)
        return reply;
    qsizetype cut = kShownReplyLength;
    // If the last kept unit is a high surrogate, cutting one earlier keeps its surrogate pair
    // whole.
    if (reply.at(cut - 1).isHighSurrogate())
        --cut;
    return reply.left(cut) + QChar(0x2026);
}
} // namespace

CheckOutcome judgeReply(const QString& reply, const QString& version, const QString& cr,
                        bool darkMode) {
    CheckOutcome out;
    // This runs before the comparison, so an HTML page or a version string with a stray "<" gets
    // this message even when it would compare as newer.
    if (platform::IndexOf(reply, QStringLiteral("<")) >= 0) {
        out.message = QStringLiteral("There is a problem with the update link.") + cr +
                      QStringLiteral("Please use a browser to access link.");
        return out;
    }
    // Compared as text and ignoring case, so "2.22 AUGUST 10, 2022" counts as equal, and an empty
    // reply sorts below any version and takes the older branch.
    const int order = platform::CompareCI(reply, version);
    if (order > 0) {
        out.message = QStringLiteral("The newest version is ") + shown(reply) +
                      QStringLiteral(".") + cr + QStringLiteral("You are running version ") +
                      version + QStringLiteral(".") + cr + cr +
                      QStringLiteral("Download latest version to desktop?");
        out.newerOnline = true;
    } else if (order < 0) {
        out.message = QStringLiteral("You are running version ") + version + cr +
                      QStringLiteral("which is newer than online ") + shown(reply) +
                      QStringLiteral(".");
    } else {
        out.message = QStringLiteral("You are running version ") + version + QStringLiteral(".") +
                      cr + cr + QStringLiteral("This 64 bit version of Pagewick is up to date.");
        // Only the up-to-date message mentions dark mode.
        if (darkMode)
            out.message += cr + QStringLiteral("Currently running in dark mode.");
    }
    return out;
}

QString noNetworkMessage(const QString& cr) {
    return QStringLiteral("Web connection was unsuccessful.") + cr +
           QStringLiteral("Please check network or use a browser to access link.");
}

QString replyTooLongMessage(const QString& cr) {
    return QStringLiteral("The update check failed: the reply is longer than 64 KB.") + cr +
           QStringLiteral("Please use a browser to access link.");
}

QString requestFailedMessage(const QString& reason, const QString& cr) {
    return QStringLiteral("The update check failed: ") + reason + QStringLiteral(".") + cr +
           QStringLiteral("Please try again later or use a browser to access link.");
}

QString downloadFailedMessage(const QString& reason, const QString& cr) {
    return QStringLiteral("The download failed: ") + reason + QStringLiteral(".") + cr +
           QStringLiteral("Nothing was saved. Press Download to try again.");
}

} // namespace update
