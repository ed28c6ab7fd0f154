/* The program freeze counter. */

#include "vn/program.h"

volatile uint8_t vn_program_frozen;

uint8_t vn_program_isFrozen(void) {
    return vn_program_frozen != 0;
}

void vn_program_freeze(uint8_t freeze) {
    /* The counter saturates: a wrap to 0 would unfreeze the program. */
    if (freeze) {
        if (vn_program_frozen != UINT8_MAX)
            ++vn_program_frozen;
    } else if (vn_program_frozen != 0)
        --vn_program_frozen;
}
