#pragma once

#include <string>

namespace orvogen::gen {

namespace session {
class SerializationIdSession;
}

// A model object that has a textual identifier in project files and
// generated code.
class Identifiable {
public:
    Identifiable() = default;
    Identifiable(const Identifiable&) = default;
    Identifiable& operator=(const Identifiable&) = default;
    virtual ~Identifiable() = default;

    virtual const std::string& getIdentifier(session::SerializationIdSession& session) const = 0;
};

} // namespace orvogen::gen
