/*
 * Supplies only the factory; everything else comes from BaseView.
 */
#include "game/progress/video_view.h"

VideoView* VideoView::create() {
    return engine::createAutoreleased<VideoView>();
}
