// The addition's dialog: how many summands the block shows, and their values.
#include "blocks/gui/Library.h"
#include "blocks/gui/OperandsDialog.h"

namespace {

struct Summands {
    static constexpr const char* prefix = "summand";
    static constexpr int minimum = 2;
    static constexpr int firstLabel = 1;
    static constexpr const char* countText = "Number of summands";
    static constexpr const char* transactionText = "Addition: Change number of summands";
};

class AdditionDialog : public blocks::gui::OperandsDialog<Summands> {
public:
    using OperandsDialog::OperandsDialog;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Addition", unitWidget<AdditionDialog>("ZEB GmbH Addition", "dialog"))
