#pragma once

namespace zeb::cv {

// Makes the library's value types known to zeb_core's variant conversions and
// comparisons (the type "segmentlist"). Runs once per process; later calls return.
void init();

} // namespace zeb::cv
