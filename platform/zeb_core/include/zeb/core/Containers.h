#pragma once

// The implicitly shared containers of the core library: copies share their
// elements until one of them changes. A Map iterates in ascending key order and
// inserting under a present key replaces the value.

#include <QList>
#include <QMap>

namespace zeb::core {

template <class T>
using List = QList<T>;

template <class T>
using Vector = QList<T>;

template <class Key, class T>
using Map = QMap<Key, T>;

using IntVector = Vector<int>;

} // namespace zeb::core
