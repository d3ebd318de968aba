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
        .Doc("A GET request for an http, https, file:// or jar:file://...!/entry URL, not sent yet; raises an "
             "error for a URL that is not absolute.",
             {{"url", "absolute URL"}})
        .StaticMethod("Post", &Post, {"url", "body", "contentType"})
        .Doc("A POST of the body to an http(s) URL with that Content-Type, not sent yet.",
             {{"body", "the bytes sent"}, {"contentType", "the Content-Type header's value"}})
        .StaticMethod("Post", &PostForm, {"url", "body"})
        .Doc("A POST of the body to an http(s) URL as a form (application/x-www-form-urlencoded), not sent yet.",
             {{"body", "the bytes sent"}})
        .Method("SetRequestHeader", &WebRequest::SetRequestHeader, {"name", "value"})
        .Doc("Sends this header with the request; raises an error for a bad name or value, or once sent.")
        .Method("Send", [](WebRequest& request) { request.Send(); })
        .Doc("Starts the transfer; wait for it with coroutine.www(request) or by polling isDone.")
        .Method("Dispose", &WebRequest::Dispose)
        .Doc("Cancels a running transfer and releases the request.")
        .Method("GetTexture", &Texture)
        .Doc("The body decoded as a picture, a new texture; raises an error when the request has not succeeded or "
             "the body is no picture.")
        .Property("url", &WebRequest::Url)
        .Doc("The request's URL.")
        .Property("method", [](const WebRequest& request) { return std::string(request.Method()); })
        .Doc("\"GET\" or \"POST\".")
        .Property("result", &WebRequest::GetResult)
        .Doc("How the request ended (engine.WebRequest.Result); InProgress until it is done.")
        .Property("isError", &WebRequest::IsError)
        .Doc("Whether the request ended without success.")
        .Property("error", &WebRequest::Error)
        .Doc("The reason the request failed, or empty.")
        .Property("responseCode", [](const WebRequest& request) { return static_cast<double>(request.ResponseCode()); })
        .Doc("The HTTP status of the answer; 0 before one has come.")
        .Property("downloadedBytes", [](const WebRequest& request) { return static_cast<double>(request.DownloadedBytes()); })
        .Doc("Bytes of the body received so far.")
        .Property("text", &WebRequest::Text)
        .Doc("The body as text.")
        .Property("bytes", [](const WebRequest& request) { return lua::ByteString(request.Bytes()); })
        .Doc("The body as a byte string.");
    b.Enum<WebRequest::Result>("engine.WebRequest.Result", {{"InProgress", WebRequest::Result::InProgress},
                                                            {"Success", WebRequest::Result::Success},
                                                            {"ConnectionError", WebRequest::Result::ConnectionError},
                                                            {"ProtocolError", WebRequest::Result::ProtocolError},
                                                            {"DataProcessingError", WebRequest::Result::DataProcessingError}});
}

const lua::BindingRegistrar registrar{"engine.WebRequest", Bind};

}  // namespace
