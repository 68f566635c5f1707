/*
 * Holds one shared record for each of the four file types and a list of all of them. Each accessor
 * returns its pointer, which stays null until FileTypes::_Initialize has run.
 */
#pragma once
#include "platform/filetype.h"

#include <memory>
#include <vector>

// The four file types the program registers at start.
namespace FileTypes {
inline std::shared_ptr<platform::FileType> pTextHtml;
inline std::shared_ptr<platform::FileType> pImageJpeg;
inline std::shared_ptr<platform::FileType> pImageGif;
inline std::shared_ptr<platform::FileType> pApplicationPdf;
// Filled in the order in which _Initialize makes the types.
inline std::vector<std::shared_ptr<platform::FileType>> pAllFileTypes;

inline std::shared_ptr<platform::FileType> TextHtml() { return pTextHtml; }
inline std::shared_ptr<platform::FileType> ImageJpeg() { return pImageJpeg; }
inline std::shared_ptr<platform::FileType> ImageGif() { return pImageGif; }
inline std::shared_ptr<platform::FileType> ApplicationPdf() { return pApplicationPdf; }

void _Initialize();
} // namespace FileTypes
