#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/net/http_address_rule.h"

namespace engine {

class HttpClient;
class HttpResponse;

/// One GET request: where to, a tag to tell replies apart, and who hears the reply.
class HttpRequest final : public Ref {
public:
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;
    /// A new empty request, released at the end of the frame unless retained.
    static HttpRequest* create();
    /// Nothing to prepare; here for the creation idiom.
    bool init() { return true; }

    /// The address to fetch: https anywhere, plain http to this machine only.
    void setUrl(const std::string& url) { url_ = url; }
    /// The address as given.
    const std::string& getUrl() const { return url_; }
    /// A free text handed back with the reply.
    void setTag(const std::string& tag) { tag_ = tag; }
    /// The tag as given, empty when none.
    const std::string& getTag() const { return tag_; }
    /// Called on the main thread with the reply; a request may have none.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    /// The reply callback, empty when none.
    const Callback& getCallback() const { return callback_; }
    /// Ties the reply to an owner: once the owner has gone, the reply is dropped unheard.
    void setOwner(std::weak_ptr<void> owner);
    /// Whether an owner was set and has gone since.
    bool isOwnerGone() const { return hasOwner_ && owner_.expired(); }
    /// Where the request and every redirect it follows may go; by default anywhere the client allows.
    void setAddressRule(HttpAddressRule rule) { addressRule_ = std::move(rule); }
    const HttpAddressRule& getAddressRule() const { return addressRule_; }

private:
    ~HttpRequest() override = default;

    std::string url_;
    std::string tag_;
    Callback callback_;
    std::weak_ptr<void> owner_;
    bool hasOwner_ = false;
    HttpAddressRule addressRule_;
};

}  // namespace engine
