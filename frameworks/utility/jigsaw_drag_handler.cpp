/*
 * Registers the JigsawDragHandler component; its state lives in the class.
 */
#include "frameworks/utility/jigsaw_drag_handler.h"

namespace frameworks::utility {

KL_REGISTER(JigsawDragHandler)

}  // namespace frameworks::utility
