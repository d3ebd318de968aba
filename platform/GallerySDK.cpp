#include "platform/GallerySDK.h"

#include "engine/java/AndroidJavaPlayer.h"

void GallerySDK::OpenGallery() { engine::AndroidJavaPlayer::CurrentActivity().Call("openGallery"); }

std::int32_t GallerySDK::SaveToGallery(const std::string& imagePath) {
    return engine::AndroidJavaPlayer::CurrentActivity().Call<std::int32_t>("saveToGallery", imagePath);
}
