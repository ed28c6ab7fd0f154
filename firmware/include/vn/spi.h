#ifndef VN_SPI_H
#define VN_SPI_H

/* The two SPI buses as masters, and their chip selects (active low).
 * Bus 1 is SPI1 (clock PA5, input PA6, output PA7) with the chip-select
 * line PC5; bus 2 is SPI2 (PB13, PB14, PB15) with PC9 and PC10. A
 * chip-select mask holds the port C pins of the chips selected, -1 none. */

#include "vn/stdtypes.h"

#define VN_SPI_BUS1_CHIP_SELECTS 0x0020
#define VN_SPI_BUS2_CHIP_SELECTS 0x0600
#define VN_SPI_NONE_SELECTED (-1)

/* Results besides 0. */
#define VN_SPI_NULL_ARGUMENT 1U
#define VN_SPI_NO_SUCH_BUS 2U
#define VN_SPI_CHIP_SELECT_NO_SUCH_BUS 16U
/* The bus did not take or deliver a byte in time. */
#define VN_SPI_TIMEOUT 6U

/* Master, full duplex, 8-bit frames most significant bit first, clock idle
 * low, sampling on the first edge, software slave select; bus 1 at 9 MHz,
 * bus 2 at 18 MHz. Does nothing when the bus is initialised already. */
uint8_t vn_spi_init(uint8_t bus);
/* Disables and resets the bus when it is initialised. */
uint8_t vn_spi_done(uint8_t bus);

/* Deselects every chip of the bus (waiting 1 ms when one was selected, so
 * the chip sees the end of its command), then selects the chips of `mask`
 * that are on this bus, and remembers `mask`. */
uint8_t vn_spi_chipSelect(uint8_t bus, int32_t mask);
uint8_t vn_spi_getChipSelect(uint8_t bus, int32_t* mask);
/* Ends the command of the selected chips and selects them again. */
uint8_t vn_spi_resetCs(uint8_t bus);

/* Waits until the transmit register is empty, then sends `byte`. */
uint8_t vn_spi_write(uint8_t bus, uint8_t byte);
/* Waits until a byte has been received and returns it. */
uint8_t vn_spi_read(uint8_t bus, uint8_t* byte);

#endif /* VN_SPI_H */
