#pragma once

#include <cairo.h>

#include <memory>

namespace resgen {

/// Owning handles for cairo objects, so that a fault thrown mid-drawing frees them.
struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using SurfaceHandle = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using ContextHandle = std::unique_ptr<cairo_t, CairoContextRelease>;

/// A new transparent RGBA image surface of the given size (pixels).
inline SurfaceHandle createImageSurface(int width, int height) {
    return SurfaceHandle(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

/// A drawing context on the surface.
inline ContextHandle createContext(const SurfaceHandle& surface) {
    return ContextHandle(cairo_create(surface.get()));
}

}  // namespace resgen
