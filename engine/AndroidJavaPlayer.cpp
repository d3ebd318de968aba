#include "engine/AndroidJavaPlayer.h"

#include "engine/AndroidJavaClass.h"

namespace engine {

AndroidJavaObject AndroidJavaPlayer::CurrentActivity() {
    return AndroidJavaClass(ClassName).GetStatic<AndroidJavaObject>(CurrentActivityField);
}

}  // namespace engine
