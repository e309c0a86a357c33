#pragma once
// Every command is data: its number, operation, request and reply items in wire order and its
// response codes. One routine walks a table and makes the host calls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/registry.h"

namespace proto {

// Where the description names the parameter that an index selects; a look-up that finds no
// element logs this position.
struct SourcePosition {
  eng::Text file;
  int line = 0;
  int column = 0;
};

// The parameter that an index variable's current value names in an item array.
struct Lookup {
  eng::Text array;
  eng::Text indexVar;
  SourcePosition at;
};

struct DataItem {
  eng::Text var;                    // a reference item's variable
  int32_t mask = 0;                 // 0: the whole item
  std::optional<int16_t> constant;  // a constant item instead of a reference
  const Lookup* lookup = nullptr;   // the variable is looked up on every computation (kept apart)
  bool isIndex = false;             // IsInfo and IsIndex: the index item of a request
};
DataItem ref(eng::Text var, int32_t mask = 0);
DataItem constant(int16_t value);
DataItem indexItem(eng::Text var);
DataItem lookedUp(Lookup l);

struct ResponseCode {
  int16_t code = 0;
  hm::ResponseCodeClass cls = hm::ResponseCodeClass::Success;
  eng::Text text;
};

struct CommandTable {
  eng::Text name;
  int16_t number = 0;
  hm::CommandOperation operation = hm::CommandOperation::Read;
  eng::List<DataItem> request;            // wire order
  eng::List<DataItem> reply;              // wire order, from response_code and device_status on
  eng::List<ResponseCode> responseCodes;  // ascending
};

// The two status items every reply begins with, followed by the command's own items.
std::vector<DataItem> reply(std::vector<DataItem> items);

// Response codes that carry the same text in every command that has them.
ResponseCode success();
ResponseCode invalidSelection();
ResponseCode tooFewDataBytes();
ResponseCode writeProtected();
ResponseCode accessRestricted();

// The message a look-up logs when its index names no element.
std::string nothingMessage(const SourcePosition& at);

// The attribute procedure of a command table.
void computeCommand(const cat::Ctx& c, const CommandTable& t, hm::IHartCommand& obj);
// The same, as a command definition's routine: `table` is the CommandTable.
void computeTable(const cat::Ctx& c, hm::IHartCommand& obj, const void* table);
cat::CommandDef define(CommandTable t);

std::vector<CommandTable> universalCommands();  // 0, 13, 38
std::vector<CommandTable> blockReads();         // 172 to 197
std::vector<CommandTable> indexCommands();      // 170, 171

}  // namespace proto
