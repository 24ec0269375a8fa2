/*
 * Creates autoreleased requests and ties them to an owner.
 */
#include "engine/net/http_request.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    return createAutoreleased<HttpRequest>();
}

void HttpRequest::setOwner(std::weak_ptr<void> owner) {
    owner_ = std::move(owner);
    // An empty weak_ptr also reports expired; the flag tells "no owner" from "owner gone".
    hasOwner_ = true;
}

}  // namespace engine
