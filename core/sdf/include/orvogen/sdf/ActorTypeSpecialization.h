#pragma once

#include "orvogen/gen/Identifiable.h"
#include "orvogen/model/TypeLookup.h"
#include "orvoutil/gen/c/CGeneratable.h"
#include "util/SharedForThisEnabled.h"
#include "util/UniqueId.h"

#include <memory>
#include <string>

namespace orvogen::model {
class Type;
class TypeRegistry;
} // namespace orvogen::model

namespace orvogen::sdf {

class ActorType;

// The type choices of one actor: its block type and the actor's own copies of
// the block type's type templates, each with its current specialization.
// Actors of one block type with the same choices share one identifier in a
// session, under which project files and generated code refer to them.
class ActorTypeSpecialization : public orvogen::gen::Identifiable,
                                public orvoutil::gen::c::CGeneratable,
                                public orvogen::model::TypeLookup<util::UniqueId<orvogen::model::Type>,
                                                                  std::shared_ptr<orvogen::model::Type>>,
                                public util::SharedForThisEnabled<ActorTypeSpecialization> {
public:
    // `types` is the actor's own type table, which the actor owns.
    static std::shared_ptr<ActorTypeSpecialization> create(const std::shared_ptr<ActorType>& actorType,
                                                           const orvogen::model::TypeRegistry* types);

    const std::shared_ptr<ActorType>& getActorType() const { return m_actorType; }
    // The actor's own type table: its template copies by template name.
    const orvogen::model::TypeRegistry& getTypes() const { return *m_types; }

    // Always the empty text: the identifier depends on the program too.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;
    // The block type's identifier in the session, "_" and the chosen type of
    // every template (in template order) as a C identifier, and, when a
    // program is given, "_" and the program's identifier; the identifier of
    // an equal choice registered earlier in the session when there is one.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session,
                                     const orvogen::gen::Identifiable* program) const;

    // Hands the choices to the generator's visitActorTypeSpecialization;
    // throws orvogen::sdf::gen::NoSDFVisitor for a generator that is no
    // SDFVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

    // Types are only ever added to the actor's own table.
    void addType(const util::UniqueId<orvogen::model::Type>& id, const util::XmlString& xmlId,
                 const std::shared_ptr<orvogen::model::Type>& type) override;
    // The actor's own types first, then the block type's.
    std::shared_ptr<orvogen::model::Type> getType(const util::XmlString& xmlId) const override;
    std::shared_ptr<orvogen::model::Type>
    getType(const util::UniqueId<orvogen::model::Type>& id) const override;

private:
    friend struct lessActorTypeSpecialization;

    ActorTypeSpecialization(const std::shared_ptr<ActorType>& actorType,
                            const orvogen::model::TypeRegistry* types);

    std::shared_ptr<ActorType> m_actorType;
    const orvogen::model::TypeRegistry* m_types;
};

// Orders choices by the block type's unique id, then by the actor's type
// table; equal choices compare equivalent.
struct lessActorTypeSpecialization {
    bool operator()(const std::shared_ptr<ActorTypeSpecialization>& a,
                    const std::shared_ptr<ActorTypeSpecialization>& b) const;
};

} // namespace orvogen::sdf
