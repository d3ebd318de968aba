#pragma once
// A Java class reached by name through the engine's Java bridge, for its static methods and fields:
//
//   engine::AndroidJavaClass weixin("com.tallowgrove.app.WeixinUtil");
//   weixin.CallStatic("init", engine::AndroidJavaPlayer::CurrentActivity());
//   bool installed = weixin.CallStatic<bool>("installedWeixin");
//
// Making one looks the class up and raises java.lang.ClassNotFoundException (as AndroidJavaException)
// when it does not exist, which is every class where the simulated platform has no Java side.
// Arguments and results convert as for AndroidJavaObject. Main thread only.

#include <string>

#include "engine/java/AndroidJavaObject.h"
#include "engine/java/AndroidJavaRuntime.h"

namespace engine {

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : _className(std::move(className)) {
        AndroidJavaRuntime::FindClass(_className);
    }

    const std::string& GetClassName() const { return _className; }

    template <class R = void, class... Args>
    R CallStatic(const std::string& method, const Args&... args) const {
        auto result = AndroidJavaRuntime::CallStatic(_className, method, detail::JavaResult<R>::Type(),
                                                     {detail::ToJava(args)...});
        return detail::JavaResult<R>::From(result);
    }

    template <class R>
    R GetStatic(const std::string& field) const {
        return detail::JavaResult<R>::From(AndroidJavaRuntime::GetStatic(_className, field, detail::JavaResult<R>::Type()));
    }

private:
    std::string _className;
};

}  // namespace engine
