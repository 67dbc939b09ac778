/*
 * Passes mouse presses on letter tiles and answer boxes to the shared FourWordOnePicture, which
 * ignores them while its inTask is set.
 */
#include "games/tasks/four_pictures/letter_cells.h"

#include "games/tasks/four_pictures/four_word_one_picture.h"

namespace games::tasks::four_pictures {

KL_REGISTER(CharSelectController)
KL_REGISTER(RemoveChar)

void CharSelectController::OnMouseDown() {
  if (fourWordOnePicture && !fourWordOnePicture->inTask) fourWordOnePicture->AddChar(curChar, childId);
}

void CharSelectController::OnMouseEnter() {
  if (_spriteRenderer) _spriteRenderer->color.a = 1;
}

void CharSelectController::OnMouseExit() {
  if (_spriteRenderer) _spriteRenderer->color.a = 0.5f;
}

void RemoveChar::OnMouseDown() {
  if (!fourWordOnePicture || fourWordOnePicture->inTask) return;
  // Boxes come after the pictures among the children: with 4 pictures, child 6 is entry 2 of
  // _curLevelChars.
  const int entry = curCharBoxId - fourWordOnePicture->_picsCount;
  // An empty box has nothing to give back.
  if (entry < 0 || entry >= static_cast<int>(fourWordOnePicture->_curLevelChars.size()) ||
      !fourWordOnePicture->_curLevelChars[static_cast<size_t>(entry)])
    return;
  // Both ids must still be set here, so the link is cleared only afterwards.
  fourWordOnePicture->RemoveChar(charBoxId, curCharBoxId);
  charBoxId = -1;
}

}  // namespace games::tasks::four_pictures
