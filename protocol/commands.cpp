// The universal commands, and every command handed to the registry.
#include "protocol/command_model.h"

namespace proto {

using hm::CommandOperation;
using hm::ResponseCodeClass;

std::vector<CommandTable> universalCommands() {
  // The masks 0xF8 and 0x07 on hardware_revision and physical_signaling_code share no bits and
  // together make 0xFF, so each item passes only its own bits: five high ones and three low ones.
  std::vector<CommandTable> t;

  // The protocol-revision-6 identity reply; the constant 254 is the expansion code.
  t.push_back({"read_unique_identifier",
               0,
               CommandOperation::Read,
               {},
               reply({constant(254), ref("manufacturer_id"), ref("device_type"), ref("request_preambles"),
                      ref("universal_revision"), ref("transmitter_revision"), ref("software_revision"),
                      ref("hardware_revision", 0xF8), ref("physical_signaling_code", 0x07), ref("device_flags"),
                      ref("device_id"), ref("response_preambles"), ref("max_num_device_variables"),
                      ref("config_change_counter"), ref("extended_fld_device_status")}),
               {success()}});

  // Code 32 carries only English text, unlike the shared codes, whose text goes on to other
  // languages after the separators.
  t.push_back({"read_tag_descriptor_date",
               13,
               CommandOperation::Read,
               {},
               reply({ref("tag"), ref("descriptor"), ref("date")}),
               {success(), accessRestricted(), {32, ResponseCodeClass::ModeError, "Busy"}}});

  // A Command operation whose reply holds only the two status items that reply() adds to an empty
  // list.
  t.push_back({"reset_configuration_change_flag",
               38,
               CommandOperation::Command,
               {},
               reply({}),
               {success(),
                {6, ResponseCodeClass::MiscError,
                 "Field device specific error|fr|Erreur spécifique instrument|de|Feldgeräte-spez.Fehler|kt|"
                 "fwi-rudodebaisu era-"},
                writeProtected(),
                accessRestricted()}});

  return t;
}

}  // namespace proto

namespace defs {

// Index commands come first, then the block reads, then the universal ones: 2 + 26 + 3 = 31
// tables. define() keeps each moved table for the life of the program, so the returned definitions
// stay usable after the temporary vectors from group() are gone.
std::vector<cat::CommandDef> commands() {
  std::vector<cat::CommandDef> out;
  out.reserve(cat::kCommandCount);
  for (auto group : {proto::indexCommands, proto::blockReads, proto::universalCommands})
    for (auto& t : group()) out.push_back(proto::define(std::move(t)));
  return out;
}

}  // namespace defs
