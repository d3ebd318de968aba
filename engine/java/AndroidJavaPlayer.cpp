#include "engine/java/AndroidJavaPlayer.h"

#include "engine/java/AndroidJavaClass.h"

namespace engine {

AndroidJavaObject AndroidJavaPlayer::CurrentActivity() {
    return AndroidJavaClass(ClassName).GetStatic<AndroidJavaObject>(CurrentActivityField);
}

}  // namespace engine
