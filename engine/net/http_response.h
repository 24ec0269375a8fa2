#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/net/http_request.h"

namespace engine {

/// The outcome of one request: its status, body and, on failure, why.
class HttpResponse final : public Ref {
public:
    /// A reply to `request`; the client makes these.
    HttpResponse(HttpRequest* request, long statusCode, std::vector<char> body, std::string errorText);

    /// The request this answers (and so its tag).
    HttpRequest* getRequest() const { return request_.get(); }
    /// Whether the transfer went through and the server answered 2xx.
    bool isSucceed() const;
    /// The HTTP status, 0 when no answer came.
    long getStatusCode() const { return statusCode_; }
    /// The body bytes of the final answer (after redirects).
    const std::vector<char>& getBody() const { return body_; }
    /// Why it failed; empty on success.
    const std::string& getErrorText() const { return errorText_; }

private:
    ~HttpResponse() override = default;

    RefPtr<HttpRequest> request_;
    long statusCode_ = 0;
    std::vector<char> body_;
    std::string errorText_;
};

}  // namespace engine
