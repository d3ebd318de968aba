#include "engine/java/AndroidJavaObject.h"

#include "engine/java/AndroidJavaException.h"

namespace engine {

std::string AndroidJavaObject::GetClassName() const {
    if (!_instance)
        throw AndroidJavaException("java.lang.NullPointerException",
                                   "attempt to invoke method 'getClass' on a null object reference");
    return _instance->ClassName();
}

}  // namespace engine
