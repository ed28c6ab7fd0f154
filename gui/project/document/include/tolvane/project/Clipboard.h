#pragma once

#include <QList>
#include <QMap>
#include <array>
#include <memory>

namespace tolvane::sdf::model {
class ModelItem;
}

namespace tolvane::project {

// What the dataflow editor copied, one per project and shared by its
// subprograms: block, net and text items, and per target connector of a
// copied net its edge's production rate, consumption rate and delay. The
// containers are implicitly shared, so filling or reading never copies an item.
struct Clipboard {
    using Items = QList<std::shared_ptr<tolvane::sdf::model::ModelItem>>;
    using EdgeRates = std::array<unsigned int, 3>;
    using Rates = QMap<std::shared_ptr<tolvane::sdf::model::ModelItem>, EdgeRates>;

    Items blocks;
    Items nets;
    Rates rates;
    Items texts;

    // The rates are not looked at: they only describe copied nets.
    bool isEmpty() const { return blocks.isEmpty() && nets.isEmpty() && texts.isEmpty(); }
};

} // namespace tolvane::project
