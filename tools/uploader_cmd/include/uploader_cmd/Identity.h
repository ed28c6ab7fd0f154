#pragma once

namespace uploader_cmd {

// Names the program to Qt (organization, domain, application name).
void setApplicationIdentity();

} // namespace uploader_cmd
