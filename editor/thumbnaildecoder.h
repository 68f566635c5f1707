#pragma once
// Decodes a list of thumbnail files on worker threads, a bounded number ahead of
// the caller, and hands the pictures back one by one in the order of the list.
#include <QImage>
#include <QStringList>
#include <memory>
#include <thread>
#include <vector>

class ThumbnailDecoder {
public:
    // Starts decoding the files at these native paths at once, on as many threads
    // as the system grants; with none, next() decodes each file itself.
    explicit ThumbnailDecoder(const QStringList& nativePaths);
    // Stops the workers and waits for them, so nothing runs after the owner is gone.
    ~ThumbnailDecoder();
    ThumbnailDecoder(const ThumbnailDecoder&) = delete;
    ThumbnailDecoder& operator=(const ThumbnailDecoder&) = delete;

    // The picture of the next file in the list, as Module1::thumbnailPicture makes
    // it (a null image when the file gives none). Waits until it is decoded.
    QImage next();

    // The number of worker threads a decoder uses.
    static int threadCount();
    // The name its workers bear, so a debugger, top or a test can tell them apart.
    static constexpr char kWorkerName[] = "thumbnails";

private:
    struct Shared;
    std::unique_ptr<Shared> d;
    std::vector<std::thread> m_workers; // only those that really started
};
