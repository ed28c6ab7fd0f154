#pragma once

#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "util/unordered_set.h"

#include <map>
#include <memory>
#include <set>

namespace orvogen::sdf {
class Actor;
}

namespace orvogen::sdf::gen::session {

class ConfigurationSession;

// Per dataflow subprogram: the block type specialisations its blocks use, the
// blocks of each with their instance numbers, the functions of each that
// generated code calls, and the subprogram's configuration session.
//
// Every block holds a specialisation object of its own; blocks of one block
// type with equal type choices count as one specialisation (the first one
// registered stands for them), so that they share one state type and one
// instance array and are numbered 0, 1, 2 ... together.
class ActorTypeSpecializationSession {
public:
    // By the block type's name, then by the chosen types in the order of the
    // type table: equal choices are one specialisation, and the order is the
    // same in every run, whatever order the block types were loaded in.
    struct SpecializationOrder {
        bool operator()(const std::shared_ptr<ActorTypeSpecialization>& a,
                        const std::shared_ptr<ActorTypeSpecialization>& b) const;
    };
    // The functions of a specialisation that generated code may call.
    enum FunctionKind : int { startFunction = 0, stepFunction = 1, stopFunction = 2 };
    using FunctionKinds = std::set<int>;
    using Specializations =
        std::map<std::shared_ptr<ActorTypeSpecialization>, FunctionKinds, SpecializationOrder>;
    using const_iterator = Specializations::const_iterator;

    // The blocks of one specialisation in the order they were registered.
    class ActorContainer : public util::unordered_set<const Actor*> {};

    static std::shared_ptr<ActorTypeSpecializationSession> create();
    ActorTypeSpecializationSession();
    ActorTypeSpecializationSession(const ActorTypeSpecializationSession&) = delete;
    ActorTypeSpecializationSession& operator=(const ActorTypeSpecializationSession&) = delete;
    virtual ~ActorTypeSpecializationSession();

    // Registers the block under its specialisation with the next instance
    // index of that specialisation. Each block is registered once.
    void addActor(const std::shared_ptr<Actor>& actor);
    bool hasSpecialization(const std::shared_ptr<ActorTypeSpecialization>& specialization) const;
    // Records that generated code calls the specialisation's function of that
    // kind; a specialisation not yet used is entered.
    void markUsed(const std::shared_ptr<ActorTypeSpecialization>& specialization, int kind);
    // The number of blocks registered for the specialisation; 0 is entered
    // for one not registered.
    unsigned& getInstanceCount(const std::shared_ptr<ActorTypeSpecialization>& specialization);
    // The block's position among the blocks of its specialisation; 0 is
    // entered for a block not registered.
    unsigned& getInstanceIndex(const Actor* actor);
    // Empty, and entered, for a specialisation not registered.
    ActorContainer& getActors(const std::shared_ptr<ActorTypeSpecialization>& specialization);
    const std::shared_ptr<ConfigurationSession>& getConfigurationSession() const { return m_configuration; }

    // The specialisations in use, each with the kinds of its functions that are called.
    const_iterator begin() const { return m_specializations.begin(); }
    const_iterator end() const { return m_specializations.end(); }

private:
    Specializations m_specializations;
    std::map<std::shared_ptr<ActorTypeSpecialization>, unsigned, SpecializationOrder> m_instanceCounts;
    std::map<const Actor*, unsigned> m_instanceIndices;
    std::map<std::shared_ptr<ActorTypeSpecialization>, ActorContainer, SpecializationOrder> m_actors;
    std::shared_ptr<ConfigurationSession> m_configuration;
};

} // namespace orvogen::sdf::gen::session
