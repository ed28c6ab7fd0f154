#ifndef VN_CODEGEN_H
#define VN_CODEGEN_H

/* Stands in for the board runtime's header of what generated code shares,
 * which the configuration source includes but does not use; the runtime's
 * own header, found first, replaces it. */

#endif /* VN_CODEGEN_H */
