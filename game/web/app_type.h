#pragma once

#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"

/// One promoted app of a list, copied by value; copies share the decoded icon.
struct APP_TYPE {
    APP_TYPE() = default;
    APP_TYPE(const APP_TYPE& other) = default;
    APP_TYPE& operator=(const APP_TYPE& other) = default;

    int app_id = 0;                       ///< identifies the app to the download statistics
    std::string app_name;                 ///< label under the icon; part of the icon's request tag
    std::string app_link;                 ///< store link handed to the host; equal links are the same app
    std::string app_image;                ///< address of the icon picture
    std::string ac_image2;                ///< kept, not shown
    std::string ac_image1;                ///< kept, not shown
    engine::RefPtr<engine::Image> image;  ///< the decoded icon, null until it has loaded
    bool is_recommend = false;            ///< handed to the host with the link
};
