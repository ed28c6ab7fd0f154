#include "orvogen/sdf/Connector.h"

#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/Actor.h"

namespace orvogen::sdf {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

std::shared_ptr<Connector> Connector::create(Actor* actor, const std::shared_ptr<ConnectorType>& declaration,
                                             const std::shared_ptr<orvogen::model::Type>& type,
                                             orvogen::model::VariableType::AccessMode accessMode) {
    return std::shared_ptr<Connector>(new Connector(actor, declaration, type, accessMode));
}

Connector::Connector(Actor* actor, const std::shared_ptr<ConnectorType>& declaration,
                     const std::shared_ptr<orvogen::model::Type>& type,
                     orvogen::model::VariableType::AccessMode accessMode)
    : Variable(declaration, type, accessMode), m_actor(actor), m_declaration(declaration),
      m_info(std::make_shared<ConnectorTypeInfo>(*declaration->getInfo())) {
    m_info->addAsChildObservable(this);
}

Connector::~Connector() = default;

std::shared_ptr<Actor> Connector::getActor() const {
    return m_actor->getPtr();
}

bool Connector::connect(const util::UniqueId<orvogen::SDFedge>& edge) {
    if (getDirection() == ConnectorDirectionType::Input && !m_edges.empty())
        return false;
    m_edges.insert(edge);
    announceEdges();
    notify(DataRole::ConnectorConnected, this, Variant(edge));
    return true;
}

void Connector::disconnect(const util::UniqueId<orvogen::SDFedge>& edge) {
    m_edges.erase(edge);
    announceEdges();
    notify(DataRole::ConnectorDisconnected, this, Variant(edge));
}

void Connector::announceEdges() {
    setPropertyInternal(connectedEdgesProperty, Variant::fromUInt(getNumConnectedEdges()));
}

Variant Connector::getProperty(const std::string& name) {
    if (name == connectedEdgesProperty)
        return Variant::fromInt(static_cast<int>(getNumConnectedEdges()));
    if (name == visibleProperty)
        return Variant::fromBool(m_info->isVisible());
    return Variable::getProperty(name);
}

bool Connector::setProperty(const std::string& name, const Variant& value) {
    if (name != visibleProperty)
        return Variable::setProperty(name, value);
    bool converted = false;
    const bool visible = value.toBool(&converted);
    if (!converted)
        return Variable::setProperty(name, value);
    if (visible != m_info->isVisible())
        m_info->setVisible(visible);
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
    const auto* typeTemplate = dynamic_cast<const orvogen::model::TypeTemplate*>(getType().get());
    return typeTemplate && m_actor->canSelectType(typeTemplate);
}

bool Connector::setPropertyInternal(const std::string& name, const Variant& value) {
    if (name == connectedEdgesProperty) {
        notify(DataRole::ValueChanged, this, read());
        return true;
    }
    if (name == visibleProperty) {
        bool converted = false;
        const bool visible = value.toBool(&converted);
        if (converted && visible != m_info->isVisible()) {
            m_info->setVisible(visible);
            return true;
        }
    }
    return Variable::setPropertyInternal(name, value);
}

} // namespace orvogen::sdf
