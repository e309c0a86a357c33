// The commands as the host sees them: the shared model's host calls, a few commands in full, and
// the rules every command keeps.
#include <map>
#include <set>

#include "catalogue/names.h"
#include "tests/support.h"

namespace {

// A data item flattened to comparable values: the item's type, the name its reference holds, and
// its mask. value_or(-1) turns a type or mask the host never put into -1, and the defaulted ==
// compares all three fields, so whole lists compare in one EXPECT_EQ.
struct Item {
  int type;
  std::string item;  // "" for a constant or an unresolved reference
  int mask;
  bool operator==(const Item&) const = default;
};

// Walks the list in stored order and casts each entry to the concrete DataItem. A reference that
// is absent or not an ItemRef casts to null and becomes "". A list entry of another type makes the
// reference dynamic_cast throw std::bad_cast.
std::vector<Item> items(const hm::DataItemListPtr& list) {
  std::vector<Item> out;
  for (auto& d : dynamic_cast<th::DataItemList&>(*list).items) {
    auto& di = dynamic_cast<th::DataItem&>(*d);
    auto* r = dynamic_cast<th::ItemRef*>(di.itemRef.get());
    out.push_back({di.type.value_or(-1), r ? r->name : "", di.mask.value_or(-1)});
  }
  return out;
}
// Only the names, "" wherever a constant sits, so positions line up with the wire order of the
// items.
std::vector<std::string> names(const hm::DataItemListPtr& list) {
  std::vector<std::string> out;
  for (auto& i : items(list)) out.push_back(i.item);
  return out;
}
// The newest transaction. Computing a command again appends a transaction, so this is always the
// one the latest computation added.
th::Transaction& last(const th::Command& c) { return dynamic_cast<th::Transaction&>(*c.transactions->items.back()); }

struct Code {
  int code, type;
  std::string text, help;
};
std::vector<Code> codes(const th::Command& c) {
  std::vector<Code> out;
  for (auto& r : dynamic_cast<th::ResponseCodeList&>(*c.responseCodes).items) {
    auto& rc = dynamic_cast<th::ResponseCode&>(*r);
    out.push_back(
        {rc.code.value_or(-1), rc.type.value_or(-1), rc.description.value_or("<none>"), rc.help.value_or("<none>")});
  }
  return out;
}

// Numbers 172 through 197 inclusive count as block reads; setup (174) is one. number must be set
// before this is called.
bool isBlockRead(const th::Command& c) { return *c.number >= 172 && *c.number <= 197; }

// Command 38 puts its number and operation first, then attaches both of transaction 0's lists
// before any item exists. The first 9 lines overlap the item block that starts at index 8 on
// purpose.
TEST(CommandModel, HostCallsInTheOrderOfWrites) {
  test::Loaded s;
  s.computeCmd("reset_configuration_change_flag");
  auto trace = s.host.traceLines();
  std::vector<std::string> head(trace.begin(), trace.begin() + 9);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "IHartCommand.put_Number(38)", "IHartCommand.put_Operation(2)", "Factory.New(IDDTransaction)",
                      "IDDTransaction.put_Number(0)", "Factory.New(IDDDataItemList)",
                      "IDDTransaction.putref_Request(IDDDataItemList)", "Factory.New(IDDDataItemList)",
                      "IDDTransaction.putref_Reply(IDDDataItemList)", "Factory.New(IDDDataItem)"}));
  // The last wire position first, each inserted in front.
  std::vector<std::string> item = {"Factory.New(IDDDataItem)",
                                   "IDDDataItem.put_Type(1)",
                                   "Factory.New(IDDItemRef)",
                                   "IDDItemRef.Init(\"device_status\", 0)",
                                   "IDDDataItem.putref_ItemRef(IDDItemRef(device_status,0))",
                                   "IDDDataItem.put_Mask(0)",
                                   "IDDTransaction.get_Reply()",
                                   "IDDDataItemList.Add(IDDDataItem, 1, 0)"};
  // Each data item costs 8 calls, so item blocks run 8..15 and 16..23. The first block built is
  // device_status even though response_code comes first in the reply, because each item is
  // inserted in front.
  EXPECT_EQ(std::vector<std::string>(trace.begin() + 8, trace.begin() + 16), item);
  // Index 19 is the fourth call (Init) of the second block, which shows that the second item built
  // references response_code.
  EXPECT_EQ(trace[16 + 3], "IDDItemRef.Init(\"response_code\", 0)");
  // The transaction joins the command's list only after both items are added, and the response
  // code list follows. trace[31] is the description put, compared to itself, so its text is not
  // checked here.
  std::vector<std::string> tail(trace.begin() + 24, trace.begin() + 35);
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "IHartCommand.get_Transactions()", "IDDTransactionList.Add(IDDTransaction)",
                      "Factory.New(IDDResponseCodeList)", "IHartCommand.putref_ResponseCodes(IDDResponseCodeList)",
                      "Factory.New(IDDResponseCode)", "IDDResponseCode.put_Code(0)", "IDDResponseCode.put_Type(0)",
                      trace[31], "IDDResponseCode.put_Help(\"\")", "IHartCommand.get_ResponseCodes()",
                      "IDDResponseCodeList.Add(IDDResponseCode)"}));
  // 35 calls cover the commands and the first response code; each of the 3 further codes adds 7
  // calls (New, Code, Type, Description, Help, get, Add). That totals 35 + 21 = 56, which matches
  // the 4 codes checked for this command below.
  EXPECT_EQ(trace.size(), 35u + 3 * 7);
}

TEST(CommandModel, ReadUniqueIdentifierInFull) {
  test::Loaded s;
  auto c = s.computeCmd("read_unique_identifier");
  EXPECT_EQ(*c->number, 0);
  EXPECT_EQ(*c->operation, 0);
  auto& t = last(*c);
  EXPECT_TRUE(items(t.request).empty());
  auto reply = items(t.reply);
  ASSERT_EQ(reply.size(), 17u);
  // Type 0 with no name and a mask of -1: a mask was never put for the constant.
  EXPECT_EQ(reply[2], (Item{0, "", -1}));  // the constant: no reference, no mask
  // Reaches into the concrete item to see that no reference was ever put and that the value is
  // held as a two-byte integer.
  auto& constant = dynamic_cast<th::DataItem&>(*dynamic_cast<th::DataItemList&>(*t.reply).items[2]);
  EXPECT_FALSE(constant.itemRefSet);
  EXPECT_EQ(constant.constant, hm::Variant::i2(254));
  // Only these two reply items carry nonzero masks. 0xF8 and 0x07 have no bit in common and
  // together cover all eight bits.
  EXPECT_EQ(reply[9], (Item{1, "hardware_revision", 0xF8}));
  EXPECT_EQ(reply[10], (Item{1, "physical_signaling_code", 0x07}));
  EXPECT_EQ(reply[16], (Item{1, "extended_fld_device_status", 0}));
  ASSERT_EQ(codes(*c).size(), 1u);
  // The description is compared whole, with every "|" separated part, not split by language.
  EXPECT_EQ(codes(*c)[0].text,
            "No specific error|fr|Pas d'erreur spécifique|de|Kein spez.Fehler|kt|tokuteino era-ha arimasenn");
}

TEST(CommandModel, ResponseCodesOfTheUniversalCommands) {
  test::Loaded s;
  // Response code lists keep ascending code order, so index 2 is the highest code of this command.
  auto tag = codes(*s.computeCmd("read_tag_descriptor_date"));
  ASSERT_EQ(tag.size(), 3u);
  EXPECT_EQ(tag[2].code, 32);
  EXPECT_EQ(tag[2].type, 4);
  EXPECT_EQ(tag[2].text, "Busy");
  auto reset = codes(*s.computeCmd("reset_configuration_change_flag"));
  ASSERT_EQ(reset.size(), 4u);
  EXPECT_EQ(reset[1].code, 6);
  EXPECT_EQ(reset[1].type, 6);
  EXPECT_EQ(reset[1].text,
            "Field device specific error|fr|Erreur spécifique instrument|de|Feldgeräte-spez.Fehler|kt|fwi-rudodebaisu "
            "era-");
  EXPECT_EQ(tag[1].text, reset[3].text);  // 16 reads the same everywhere
}

TEST(CommandModel, ComputingTwiceAddsASecondTransaction) {
  test::Loaded s;
  s.computeCmd("setup");
  // Keep the first list pointer so that the recomputation can be seen to swap the list object.
  auto first = s.host.find<th::Command>(hm::ItemKind::Command, "setup")->responseCodes;
  auto c = s.computeCmd("setup");
  ASSERT_EQ(c->transactions->items.size(), 2u);
  auto& t0 = dynamic_cast<th::Transaction&>(*c->transactions->items[0]);
  // Distinct transaction objects, though each carries the same reply items.
  EXPECT_NE(c->transactions->items[0], c->transactions->items[1]);
  EXPECT_EQ(items(t0.reply), items(last(*c).reply));
  EXPECT_NE(first, c->responseCodes);  // replaced, not added to
  EXPECT_EQ(codes(*c).size(), 3u);
}

TEST(CommandModel, MissingHostObjectsFailTheCall) {
  test::Loaded s;
  // With the command's transaction list removed, the computation throws instead of creating a new
  // list.
  s.host.find<th::Command>(hm::ItemKind::Command, "amsHeader")->transactions = nullptr;
  EXPECT_THROW(s.computeCmd("amsHeader"), hm::HostError);
}

TEST(BlockReads, DeviceVariableLimitsAndSetup) {
  test::Loaded s;
  // Block read replies are the two header items followed by the variable's three limits, in this
  // order.
  EXPECT_EQ(names(last(*s.computeCmd("devVarLimits_3")).reply),
            (std::vector<std::string>{"response_code", "device_status", "DV_Var3_LowerLimit_1", "DV_Var3_MinSpan_1",
                                      "DV_Var3_UpperLimit_1"}));
  auto setup = s.computeCmd("setup");
  EXPECT_EQ(*setup->number, 174);
  auto reply = names(last(*setup).reply);
  EXPECT_EQ(reply.size(), 13u);
  // Membership checks only; positions within the 13 reply items are not pinned.
  for (auto v : {"ST_SensorType_2", "ST_RjType_2", "CO_Input20mA_1", "TRJ_DeviceTempUnit_1"})
    EXPECT_NE(std::find(reply.begin(), reply.end(), v), reply.end()) << v;
  auto codesOf = codes(*setup);
  ASSERT_EQ(codesOf.size(), 3u);
  EXPECT_EQ(codesOf[1].code, 2);
  EXPECT_EQ(codesOf[1].type, 3);
  EXPECT_EQ(codesOf[2].code, 5);
  EXPECT_EQ(codesOf[2].type, 6);
}

// The rules every command keeps, over all of them.
TEST(Commands, EveryCommandKeepsTheSharedRules) {
  test::Loaded s;
  std::map<std::string, int> readBy;  // block-read parameter -> how many block reads carry it
  // Collects distinct numbers, so a number shared by two catalogue names would leave the count
  // short of 31.
  std::set<int> numbers;
  for (auto n : cat::kCommandNames) {
    const std::string name(n);
    auto c = s.computeCmd(name);
    // Labels every later failure in this iteration with the command name.
    SCOPED_TRACE(name);
    ASSERT_TRUE(c->number);
    numbers.insert(*c->number);
    // Command 38 expects operation 2, command 171 expects 1, and any other number expects 0. For
    // example, 174 gives 0.
    const int op = *c->number == 38 ? 2 : *c->number == 171 ? 1 : 0;
    EXPECT_EQ(*c->operation, op);
    // One transaction, because this loop computes each command only once on this session.
    ASSERT_EQ(c->transactions->items.size(), 1u);
    auto& t = last(*c);
    EXPECT_EQ(t.number, 0);
    auto reply = names(t.reply);
    ASSERT_GE(reply.size(), 2u);
    EXPECT_EQ(reply[0], "response_code");
    EXPECT_EQ(reply[1], "device_status");
    // Only the index commands 170 and 171 send request data; all others have an empty request.
    if (*c->number != 170 && *c->number != 171) {
      EXPECT_TRUE(items(t.request).empty());
    }
    auto cs = codes(*c);
    ASSERT_FALSE(cs.empty());
    // The first code is 0 of type 0. The strict < below also rules out duplicate codes.
    EXPECT_EQ(cs[0].code, 0);
    EXPECT_EQ(cs[0].type, 0);
    for (size_t i = 0; i < cs.size(); ++i) {
      EXPECT_EQ(cs[i].help, "");
      if (i) {
        EXPECT_LT(cs[i - 1].code, cs[i].code);
      }
    }
    for (auto& i : items(t.reply)) {
      // Type 0 constants are skipped; every other type 1 item outside the two masked ones must
      // have a mask of 0.
      if (i.type == 1 && i.item != "hardware_revision" && i.item != "physical_signaling_code") {
        EXPECT_EQ(i.mask, 0);
      }
    }
    if (isBlockRead(*c)) {
      // Starts at 2 to skip response_code and device_status, which every reply carries.
      for (size_t i = 2; i < reply.size(); ++i) ++readBy[reply[i]];
    }
  }
  EXPECT_EQ(numbers.size(), 31u);
  // A block read reads a registered variable, and no two block reads read the same one.
  const std::set<std::string_view> variables(cat::kVariableNames.begin(), cat::kVariableNames.end());
  // 130 distinct parameters, each carried by exactly one block read and each registered as a
  // variable.
  EXPECT_EQ(readBy.size(), 130u);
  for (auto& [var, count] : readBy) {
    EXPECT_EQ(count, 1) << var;
    EXPECT_TRUE(variables.count(var)) << var;
  }
}

TEST(Commands, DdhostPrintsACommand) {
  // rfind(prefix, 0) == 0 means the output starts with the prefix. The JSON mirrors the model:
  // number, operation, transactions, then response codes.
  auto out = test::ddhost("cmd devVarLimits_7");
  EXPECT_EQ(
      out.rfind("{\"name\": \"devVarLimits_7\", \"number\": 183, \"operation\": 0, \"transactions\": [{\"number\": "
                "0, \"request\": [], \"reply\": [{\"type\": 1, \"item\": \"response_code\", \"mask\": 0}",
                0),
      0u)
      << out;
  // The upper limit closes the reply and the transaction list, and response codes follow right
  // after, starting with code 0 of type 0.
  EXPECT_NE(
      out.find("{\"type\": 1, \"item\": \"DV_Var7_UpperLimit_1\", \"mask\": 0}]}], \"response_codes\": [{\"code\": "
               "0, \"type\": 0, "),
      std::string::npos)
      << out;
}

}  // namespace
