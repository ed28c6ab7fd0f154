#ifndef VN_CODEGEN_H
#define VN_CODEGEN_H

/* A chart item function takes nothing and returns the item function to run
 * next, or 0 when the chart has ended. C has no type for a function that
 * returns its own kind, so the result is declared as a plain function pointer
 * and cast back to vn_sfc_itemCallback_t by the caller. */
typedef void (*vn_sfc_anyCallback_t)(void);
typedef vn_sfc_anyCallback_t (*vn_sfc_itemCallback_t)(void);

#endif /* VN_CODEGEN_H */
