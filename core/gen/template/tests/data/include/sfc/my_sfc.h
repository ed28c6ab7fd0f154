/* Stand-in for the generated chart header of a run with the prefix "my_". */
#ifndef MY_SFC_H
#define MY_SFC_H

#include "vn/codegen.h"

vn_sfc_itemCallback_t my_sfc_step(vn_sfc_itemCallback_t current);

#endif
