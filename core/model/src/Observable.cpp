/*
 * Explicitly instantiates the observable and observer templates for DataRole and Variant.
 */
#include "orvogen/observer/DataRole.h"

template class util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;
template class util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>;
