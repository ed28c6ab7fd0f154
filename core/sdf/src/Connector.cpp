/*
 * Implements an actor's connector: a variable with a direction, a sorted list of connected edges
 * and display information. The display information starts as a layout copied from the declaration,
 * and getInfo makes an observable object of it on first use, so reading the visibility needs no
 * such object. Connecting and disconnecting change the edge list first and then notify observers,
 * who therefore find the new state. The visibility and the edge count are also offered as
 * properties; other names go to Variable.
 */
#include "orvogen/sdf/Connector.h"

#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/Actor.h"

#include <algorithm>
#include <mutex>

namespace orvogen::sdf {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

std::shared_ptr<Connector> Connector::create(Actor* actor, const std::shared_ptr<ConnectorType>& declaration,
                                             const std::shared_ptr<orvogen::model::Type>& type,
                                             orvogen::model::VariableType::AccessMode accessMode) {
    // The connector and its count in one allocation: a block has several.
    struct Made : Connector {
        // make_shared can only call a constructor it has access to. This one is public, and a type
        // local to a member function may itself use what that member function may.
        Made(Actor* actor, const std::shared_ptr<ConnectorType>& declaration,
             const std::shared_ptr<orvogen::model::Type>& type,
             orvogen::model::VariableType::AccessMode accessMode)
            : Connector(actor, declaration, type, accessMode) {}
    };
    return std::make_shared<Made>(actor, declaration, type, accessMode);
}

// The layout is taken once, here, so a later change of side, position or visibility in the
// declaration's info does not reach this connector. The declaration must not be null.
Connector::Connector(Actor* actor, const std::shared_ptr<ConnectorType>& declaration,
                     const std::shared_ptr<orvogen::model::Type>& type,
                     orvogen::model::VariableType::AccessMode accessMode)
    : Variable(declaration, type, accessMode), m_actor(actor), m_layout(declaration->getInfo()->layout()) {}

Connector::~Connector() = default;

const std::shared_ptr<ConnectorTypeInfo>& Connector::getInfo() const {
    {
        std::lock_guard lock(stateLock());
        if (m_info)
            return m_info;
    }
    // Joining takes the connector's observable lock: so no lock of ours is
    // held meanwhile, and of two threads the first to finish wins.
    const auto made = std::make_shared<ConnectorTypeInfo>(m_layout);
    auto* self = const_cast<Connector*>(this);
    made->addAsChildObservable(self);
    {
        std::lock_guard lock(stateLock());
        if (!m_info) {
            m_info = made;
            return m_info;
        }
    }
    // Another thread stored its info in the meantime, so ours leaves the connector again;
    // otherwise the connector would stay joined to an info that nobody uses.
    made->removeAsChildObservable(self);
    return m_info;
}

bool Connector::isVisible() const {
    std::lock_guard lock(stateLock());
    return m_info ? m_info->isVisible() : m_layout.visible;
}

std::shared_ptr<Actor> Connector::getActor() const {
    return m_actor->getPtr();
}

bool Connector::connect(const util::UniqueId<orvogen::SDFedge>& edge) {
    // An input takes one edge at most, so even the same edge is refused a second time. An output
    // accepts a repeated edge but stores it once.
    if (getDirection() == ConnectorDirectionType::Input && !m_edges.empty())
        return false;
    // The binary search relies on m_edges being sorted; inserting at the found place keeps it so,
    // and remove in disconnect preserves the order.
    const auto place = std::lower_bound(m_edges.begin(), m_edges.end(), edge);
    if (place == m_edges.end() || *place != edge)
        m_edges.insert(place, edge);
    announceEdges();
    notify(DataRole::ConnectorConnected, this, [&edge] { return Variant(edge); });
    return true;
}

void Connector::disconnect(const util::UniqueId<orvogen::SDFedge>& edge) {
    m_edges.erase(std::remove(m_edges.begin(), m_edges.end(), edge), m_edges.end());
    announceEdges();
    notify(DataRole::ConnectorDisconnected, this, [&edge] { return Variant(edge); });
}

void Connector::announceEdges() {
    setPropertyInternal(connectedEdgesProperty, Variant::fromUInt(getNumConnectedEdges()));
}

Variant Connector::getProperty(const std::string& name) {
    if (name == connectedEdgesProperty)
        return Variant::fromInt(static_cast<int>(getNumConnectedEdges()));
    if (name == visibleProperty)
        return Variant::fromBool(isVisible());
    return Variable::getProperty(name);
}

bool Connector::setProperty(const std::string& name, const Variant& value) {
    if (name != visibleProperty)
        return Variable::setProperty(name, value);
    bool converted = false;
    const bool visible = value.toBool(&converted);
    if (!converted)
        return Variable::setProperty(name, value);
    // An info is made only for a real change; setting the value that already holds leaves the
    // layout in use.
    if (visible != isVisible())
        getInfo()->setVisible(visible);
    notify(DataRole::PropertyChanged, this, value);
    return true;
}

std::shared_ptr<plugin::gui::PropertyBuffer> Connector::getProperties() {
    const std::shared_ptr<plugin::gui::PropertyBuffer> properties = Variable::getProperties();
    (*properties)[visibleProperty] = getProperty(visibleProperty);
    (*properties)[connectedEdgesProperty] = getProperty(connectedEdgesProperty);
    return properties;
}

bool Connector::canSelectType() const {
    const auto* typeTemplate = orvogen::model::asTypeTemplate(getType().get());
    return typeTemplate && m_actor->canSelectType(typeTemplate);
}

bool Connector::setPropertyInternal(const std::string& name, const Variant& value) {
    if (name == connectedEdgesProperty) {
        // The passed count is not used: observers receive the connector's current value, since
        // joining or leaving an edge can change what read answers.
        notify(DataRole::ValueChanged, this, [this] { return read(); });
        return true;
    }
    if (name == visibleProperty) {
        bool converted = false;
        const bool visible = value.toBool(&converted);
        if (converted && visible != isVisible()) {
            getInfo()->setVisible(visible);
            return true;
        }
    }
    return Variable::setPropertyInternal(name, value);
}

} // namespace orvogen::sdf
