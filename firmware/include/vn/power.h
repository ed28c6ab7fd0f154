#ifndef VN_POWER_H
#define VN_POWER_H
/* Power handling: the hold line that keeps the board supplied (PC3), the
 * power button (PC0, high while pressed) and the optional battery module
 * (detected on PA3 and PB0, measured on converter 1, channel 0). */
#include "vn/stdtypes.h"

/* Holds the board's supply and shows "ON" for 200 ms. */
void vn_power_init(void);
/* One pass of the main loop: looks for the battery module, measures it,
 * and switches the board off on a low battery or a button held over 2 s. */
void vn_power_update(void);
uint8_t vn_power_isBatteryModulePresent(void);
/* The last battery measurement in volts, 0 without battery module. */
float vn_power_vbat2(void);
/* Shows "OFF" for 2 s, powers the display down and releases the supply
 * for 10 ms; a board supplied from elsewhere runs on. */
void power_off(void);
#endif /* VN_POWER_H */
