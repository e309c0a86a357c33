/*
 * Builds and throws the HostError behind need(), with the message "object required: … is Nothing".
 */
#include "host_model/host.h"

namespace hm {

void missing(const char* what) { throw HostError(std::string("object required: ") + what + " is Nothing"); }
void missing(const char* kind, std::string_view name, const char* view) {
  throw HostError(std::string("object required: ") + kind + " " + std::string(name) + view + " is Nothing");
}

}  // namespace hm
