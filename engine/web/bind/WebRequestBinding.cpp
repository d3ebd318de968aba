// engine.WebRequest: GET and POST requests for scripts, awaitable with coroutine.www. A script holds
// its request until it lets it go; one that goes while it runs cancels its transfer.
//
//   local request = engine.WebRequest.Post(url, "a=1", "application/x-www-form-urlencoded")
//   request:SetRequestHeader("X-Table", "8812")
//   request:Send()
//   coroutine.www(request)
//   if request.isError then print(request.error) else print(request.text) end

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/image/Texture2D.h"
#include "engine/web/WebRequest.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"

namespace {

using engine::WebRequest;

std::shared_ptr<WebRequest> Get(const std::string& url) { return WebRequest::Get(url); }

std::shared_ptr<WebRequest> Post(const std::string& url, const lua::ByteString& body, const std::string& contentType) {
    return WebRequest::Post(url, body.bytes(), contentType);
}

std::shared_ptr<WebRequest> PostForm(const std::string& url, const lua::ByteString& body) {
    return WebRequest::Post(url, body.bytes());
}

// The body decoded as a picture, a new texture of the engine; an error when the request has not
// succeeded or the body is no picture.
engine::Texture2D* Texture(const WebRequest& request) {
    if (!request.IsDone()) throw std::logic_error("the request for " + request.Url() + " has not finished");
    if (request.GetResult() != WebRequest::Result::Success)
        throw std::runtime_error("the request for " + request.Url() + " failed: " + request.Error());
    const auto& bytes = request.Bytes();
    return &engine::Engine::Current().AddAsset(engine::Texture2D::FromImage(bytes, request.Url()));
}

void Bind(lua::Binder& b) {
    b.Class<WebRequest>("engine.WebRequest")
        .Base<engine::AsyncOperation>()
        .StaticMethod("Get", &Get, {"url"})
        .StaticMethod("Post", &Post, {"url", "body", "contentType"})
        .StaticMethod("Post", &PostForm, {"url", "body"})
        .Method("SetRequestHeader", &WebRequest::SetRequestHeader, {"name", "value"})
        .Method("Send", [](WebRequest& request) { request.Send(); })
        .Method("Dispose", &WebRequest::Dispose)
        .Method("GetTexture", &Texture)
        .Property("url", &WebRequest::Url)
        .Property("method", [](const WebRequest& request) { return std::string(request.Method()); })
        .Property("result", &WebRequest::GetResult)
        .Property("isError", &WebRequest::IsError)
        .Property("error", &WebRequest::Error)
        .Property("responseCode", [](const WebRequest& request) { return static_cast<double>(request.ResponseCode()); })
        .Property("downloadedBytes", [](const WebRequest& request) { return static_cast<double>(request.DownloadedBytes()); })
        .Property("text", &WebRequest::Text)
        .Property("bytes", [](const WebRequest& request) { return lua::ByteString(request.Bytes()); });
    b.Enum<WebRequest::Result>("engine.WebRequest.Result", {{"InProgress", WebRequest::Result::InProgress},
                                                            {"Success", WebRequest::Result::Success},
                                                            {"ConnectionError", WebRequest::Result::ConnectionError},
                                                            {"ProtocolError", WebRequest::Result::ProtocolError},
                                                            {"DataProcessingError", WebRequest::Result::DataProcessingError}});
}

const lua::BindingRegistrar registrar{"engine.WebRequest", Bind};

}  // namespace
