#pragma once

class QColorDialog;
class QPushButton;

namespace ColorDialogForm {

// Qt's colour dialog always shows its colour-definition area (the picker, the luminance bar,
// the value boxes and "Add to Custom Colors"), and has no switch for it. The plain form hides
// these and offers "Define Custom Colors >>" to bring them back, as users of a colour dialog
// with a custom area expect. Returns the new button, or nullptr when this Qt's dialog is not
// built the way it was when this was written (the dialog then stays whole and usable).
QPushButton* MakePlain(QColorDialog& dialog);

} // namespace ColorDialogForm
