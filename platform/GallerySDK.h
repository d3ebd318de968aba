#pragma once
// The photo gallery through methods of the app's Android activity, fetched anew for each call. The
// picker answers later, as the engine message OnGetImage to the object that carries GalleryCallback.
// Errors of the Java side reach the caller. Main thread.

#include <cstdint>
#include <string>

class GallerySDK {
public:
    GallerySDK() = delete;

    // The activity's "openGallery"(): the system picture picker opens.
    static void OpenGallery();
    // The activity's "saveToGallery"(imagePath): its result code, unchanged.
    static std::int32_t SaveToGallery(const std::string& imagePath);
};
