#pragma once

namespace plugin::plugin {

// Base of every object a plug-in library hands to its host. The host never
// deletes such an object: it gives it back with `remove`, so that it is destroyed
// by the code that made it.
class Plugin {
public:
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    void remove();

protected:
    Plugin() = default;
    virtual ~Plugin();
};

} // namespace plugin::plugin
