/* Stand-in for the board runtime's code generation types. */
#ifndef VN_CODEGEN_H
#define VN_CODEGEN_H

typedef struct vn_sfc_item* vn_sfc_itemCallback_t;

#endif
