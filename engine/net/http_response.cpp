/*
 * Holds one request's outcome and decides whether it was a success.
 */
#include "engine/net/http_response.h"

namespace engine {
namespace {

constexpr long kFirstSuccessStatus = 200;
constexpr long kLastSuccessStatus = 299;

}  // namespace

HttpResponse::HttpResponse(HttpRequest* request, long statusCode, std::vector<char> body,
                           std::string errorText)
    : request_(request), statusCode_(statusCode), body_(std::move(body)), errorText_(std::move(errorText)) {}

// Status alone is not enough: a 200 whose body broke the size limit carries an error text.
bool HttpResponse::isSucceed() const {
    return errorText_.empty() && statusCode_ >= kFirstSuccessStatus && statusCode_ <= kLastSuccessStatus;
}

}  // namespace engine
