#pragma once
// The text rules of the update check, kept apart from the window.
#include <QString>

namespace update {

// A version text is a few dozen bytes: a longer reply is not one, and is not read.
constexpr qint64 kVersionReplyLimit = 64 * 1024;
// How much of a reply the window shows.
constexpr qsizetype kShownReplyLength = 100;

struct CheckOutcome {
    QString message;
    bool newerOnline = false; // offer the download
};

// The outcome for the reply of the version file: a reply holding "<" is a broken
// link; otherwise the whole untrimmed reply is compared with the running version
// as text, letter case ignored. The message shows at most the reply's first
// kShownReplyLength characters, then an ellipsis.
CheckOutcome judgeReply(const QString& reply, const QString& version, const QString& cr,
                        bool darkMode);

// No network connection: no request is made.
QString noNetworkMessage(const QString& cr);

// The version reply was longer than kVersionReplyLimit.
QString replyTooLongMessage(const QString& cr);

// The version request itself failed; reason says how.
QString requestFailedMessage(const QString& reason, const QString& cr);

// The download failed; reason says how.
QString downloadFailedMessage(const QString& reason, const QString& cr);

} // namespace update
