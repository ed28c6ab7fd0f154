// The subtraction's dialog: how many minuends the block shows, and their
// values; the subtrahend is not edited here, so the minuends are labelled from 2.
#include "blocks/gui/Library.h"
#include "blocks/gui/OperandsDialog.h"

namespace {

struct Minuends {
    static constexpr const char* prefix = "minuend";
    static constexpr int minimum = 1;
    static constexpr int firstLabel = 2;
    static constexpr const char* countText = "Number of minuends";
    static constexpr const char* transactionText = "Substraction: Change number of minuends";
};

class SubtractionDialog : public blocks::gui::OperandsDialog<Minuends> {
public:
    using OperandsDialog::OperandsDialog;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Subtraction", unitWidget<SubtractionDialog>("ZEB GmbH Subtraction", "dialog"))
