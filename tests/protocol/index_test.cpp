// Single parameters by index: the index variables, the two arrays, commands 170 and 171, the
// log of an index that names nothing, and what the stand-in host carries when it sends them.
#include "protocol/index.h"

#include <map>
#include <set>
#include <stdexcept>

#include "catalogue/names.h"
#include "tests/support.h"

namespace {

struct Element {
  int index;
  std::string item;
};
// Besides collecting elements, this checks that every element's description and help equal "", so
// each caller tests that as well.
std::vector<Element> elements(const th::ItemArray& a) {
  std::vector<Element> out;
  for (auto& e : dynamic_cast<th::ArrayElementList&>(*a.elements).items) {
    auto& el = dynamic_cast<th::ArrayElement&>(*e);
    auto* r = dynamic_cast<th::ItemRef*>(el.itemRef.get());
    out.push_back({el.index.value_or(-1), r ? r->name : "<none>"});
    EXPECT_EQ(el.description, "");
    EXPECT_EQ(el.help, "");
  }
  return out;
}

th::DataItemList& list(const hm::DataItemListPtr& l) { return dynamic_cast<th::DataItemList&>(*l); }
th::Transaction& last(const th::Command& c) { return dynamic_cast<th::Transaction&>(*c.transactions->items.back()); }
// .at(i) makes an index past the end throw std::out_of_range rather than read past the list.
th::DataItem& at(const hm::DataItemListPtr& l, size_t i) { return dynamic_cast<th::DataItem&>(*list(l).items.at(i)); }
std::string item(const hm::DataItemListPtr& l, size_t i) {
  auto& d = at(l, i);
  auto* r = dynamic_cast<th::ItemRef*>(d.itemRef.get());
  return r ? r->name : "<none>";
}
std::vector<std::string> items(const hm::DataItemListPtr& l) {
  std::vector<std::string> out;
  for (size_t i = 0; i < list(l).items.size(); ++i) out.push_back(item(l, i));
  return out;
}

// The parameter that command 170 or 171 carries for an index.
std::string read170(th::Session& s, int index) {
  // Sets read_index, computes command 170 and takes reply position 3, which follows response_code,
  // device_status and read_index. For example, index 20 gives STD_ENPDeviceName_1.
  s.host.set("read_index", hm::Variant::integer(index));
  return item(last(*s.computeCmd("read_index_parameter")).reply, 3);
}

TEST(IndexVariables, IntegerOfTwoBytesWithinTheArraysIndexes) {
  test::Loaded s;
  // The two mins equal the first array indexes: 20 is 0x0014 and 31 is 0x001F. The shared max
  // 18475 is 0x482B, the last write index.
  for (auto [name, min] : {std::pair{"read_index", 20}, {"write_index", 31}}) {
    auto v = s.computeVar(name);
    EXPECT_EQ(test::json(*v), std::string("{\"name\": \"") + name +
                                  "\", \"label\": \"\", \"class\": [12], \"type\": {\"code\": 2, \"size\": 2, "
                                  "\"scaling\": 1, \"display_format\": \"%G\", \"edit_format\": \"%G\", "
                                  "\"arithmetic_option\": 0, \"min\": " +
                                  std::to_string(min) + ", \"max\": 18475}}");
    // No validity was written for either index variable.
    EXPECT_FALSE(v->validityWritten);
  }
}

TEST(IndexArrays, ElementsInAscendingOrderNamingRegisteredVariables) {
  test::Loaded s;
  const std::set<std::string_view> variables(cat::kVariableNames.begin(), cat::kVariableNames.end());
  auto read = elements(*s.computeArray("index_array_read"));
  auto write = elements(*s.computeArray("index_array_write"));
  // 51 read and 95 write elements. The front and back checks pin the index ranges that the index
  // variables' min and max bound.
  ASSERT_EQ(read.size(), 51u);
  ASSERT_EQ(write.size(), 95u);
  EXPECT_EQ(read.front().index, 0x0014);
  EXPECT_EQ(read.back().index, 0x3867);
  EXPECT_EQ(write.front().index, 0x001F);
  EXPECT_EQ(write.back().index, 0x482B);
  // emplace keeps the first value it stored, so comparing against the current element catches any
  // index or variable that disagrees across the two arrays.
  std::map<int, std::string> byIndex;
  std::map<std::string, int> indexOf;
  for (auto* a : {&read, &write}) {
    for (size_t i = 0; i < a->size(); ++i) {
      auto& e = (*a)[i];
      if (i) {
        EXPECT_LT((*a)[i - 1].index, e.index);
      }
      EXPECT_TRUE(variables.count(e.item)) << e.item;
      // An index names the same variable in both arrays, and a variable has one index.
      EXPECT_EQ(byIndex.emplace(e.index, e.item).first->second, e.item);
      EXPECT_EQ(indexOf.emplace(e.item, e.index).first->second, e.index) << e.item;
    }
  }
  // 146 elements but 121 distinct indexes, so 25 indexes sit in both arrays.
  EXPECT_EQ(byIndex.size(), 121u);
  // Sensor twins sit 0x100 apart; the reset of the drag indicators has no twin.
  EXPECT_EQ(indexOf.at("ST_SensorTrim_1"), 0x181E);
  EXPECT_EQ(indexOf.at("ST_SensorTrim_2"), 0x191E);
  EXPECT_EQ(indexOf.count("ST_ResetMinMaxValues_2"), 0u);
}

// What a method body writes or reads by name is the index the arrays show for that variable.
TEST(IndexArrays, MethodsFindTheIndexTheArraysShow) {
  test::Loaded s;
  for (auto* name : {"index_array_read", "index_array_write"})
    for (auto& e : elements(*s.computeArray(name))) EXPECT_EQ(proto::ParameterIndex(e.item), e.index) << e.item;
  // Look-up is exact: wrong case, a trailing space, the empty name, an index variable itself and a
  // menu all throw.
  for (auto* none :
       {"ST_ResetMinMaxValues_2", "read_index", "st_sensortrim_1", "ST_SensorTrim_1 ", "", "Menu_root_menu"})
    EXPECT_THROW(proto::ParameterIndex(none), std::logic_error) << none;
}

TEST(IndexArrays, DdhostListsTheElements) {
  auto out = test::ddhost("array index_array_write");
  // The output starts with the first write element, index 31, and the last element, index 18475,
  // closes the list.
  EXPECT_EQ(
      out.rfind("{\"name\": \"index_array_write\", \"elements\": [{\"index\": 31, \"item\": \"STD_ENPDeviceTag_1\", "
                "\"description\": \"\", \"help\": \"\"}, {\"index\": 37, ",
                0),
      0u)
      << out;
  EXPECT_NE(
      out.find("{\"index\": 18475, \"item\": \"DISPLAY_DecimalPlaces3_1\", \"description\": \"\", \"help\": \"\"}]}"),
      std::string::npos);
}

// First, last and one index per parameter group.
TEST(ReadIndexParameter, CarriesTheParameterOfTheIndex) {
  test::Loaded s;
  // Indexes are decimal: 14439 is 0x3867, the last read index, and 6430 is 0x191E,
  // ST_SensorTrim_2's index.
  const std::pair<int, const char*> cases[] = {
      {20, "STD_ENPDeviceName_1"},      {2055, "CO_OutValue_1"},       {4110, "HO_DeviceType_1"},
      {6193, "ST_ResetMinMaxValues_1"}, {6446, "ST_InstanceNumber_2"}, {8211, "TRJ_DeviceTempLowerLimit_1"},
      {12292, "DS_OperatingTime_1"},    {14439, "DV_PVDamping_1"},     {6430, "ST_SensorTrim_2"},
  };
  for (auto [index, var] : cases) EXPECT_EQ(read170(s, index), var) << index;
  // Every listed index resolved, so nothing was logged.
  EXPECT_TRUE(s.host.state->errors.empty());
  // The session still holds 6430 from the last case, so position 3 is ST_SensorTrim_2. The request
  // carries only read_index.
  auto& t = last(*s.computeCmd("read_index_parameter"));
  EXPECT_EQ(items(t.request), std::vector<std::string>{"read_index"});
  EXPECT_EQ(items(t.reply),
            (std::vector<std::string>{"response_code", "device_status", "read_index", "ST_SensorTrim_2"}));
}

TEST(ReadIndexParameter, LookUpCallsAndTheHostsArrayComputation) {
  test::Loaded s;
  s.host.set("read_index", hm::Variant::i2(20));
  s.computeCmd("read_index_parameter");
  auto trace = s.host.traceLines();
  // Starts right after the reply list is attached, so the slice is the building of the looked-up
  // item.
  auto from = std::find(trace.begin(), trace.end(), "IDDTransaction.putref_Reply(IDDDataItemList)");
  ASSERT_NE(from, trace.end());
  // The item refers to the array with kind 8, reads read_index's value, and asks for element
  // I2:20. Only then does the host compute the array's attributes and build element 20.
  std::vector<std::string> lookUp(from + 1, from + 19);
  EXPECT_EQ(lookUp,
            (std::vector<std::string>{
                "Factory.New(IDDDataItem)", "IDDDataItem.put_Type(1)", "Factory.New(IDDItemRef)",
                "IDDItemRef.Init(\"index_array_read\", 8)", "IDDKernel.GetItemArray(IDDItemRef(index_array_read,8))",
                "IDDItemArray.get_AsItem()", "Factory.New(IDDItemRef)", "IDDItemRef.Init(\"read_index\", 0)",
                "IDDKernel.GetVariable(IDDItemRef(read_index,0))", "IDDVariable.get_Value()",
                "IDDItem.get_AsItemArray()", "IDDKernel.GetArrayElement(IDDItemArray, I2:20)",
                // The host computes the array before its first look.
                "Host.ComputeArrayAttrs(\"index_array_read\")", "Factory.New(IDDArrayElementList)",
                "IDDItemArray.putref_Elements(IDDArrayElementList)", "Factory.New(IDDArrayElement)",
                "IDDArrayElement.put_Index(20)", "Factory.New(IDDItemRef)"}));
  // The element's reference is then put onto the data item with mask 0, and the item goes into the
  // reply list.
  auto after = std::find(from, trace.end(), "IDDItem.get_ItemRef()");
  ASSERT_NE(after, trace.end());
  EXPECT_EQ(*(after + 1), "IDDDataItem.putref_ItemRef(IDDItemRef(STD_ENPDeviceName_1,0))");
  EXPECT_EQ(*(after + 2), "IDDDataItem.put_Mask(0)");
  EXPECT_EQ(*(after + 3), "IDDTransaction.get_Reply()");
  // Held computed from then on.
  s.host.clearTrace();
  s.computeCmd("read_index_parameter");
  // No "Host." call on the second computation: the array is not computed again.
  EXPECT_TRUE(test::filter(s.host.traceLines(), "Host.").empty());
}

TEST(WriteIndexParameter, RequestAndReplyCarryTheParameter) {
  test::Loaded s;
  // 6148 names ST_SensorType_1, which both lists carry after the index variable.
  s.host.set("write_index", hm::Variant::i2(6148));
  auto c = s.computeCmd("write_index_parameter");
  auto& t = last(*c);
  EXPECT_EQ(items(t.request), (std::vector<std::string>{"write_index", "ST_SensorType_1"}));
  EXPECT_EQ(items(t.reply),
            (std::vector<std::string>{"response_code", "device_status", "write_index", "ST_SensorType_1"}));
  // Only the request's index item carries the qualifiers.
  for (auto* l : {&t.request, &t.reply})
    for (size_t i = 0; i < list(*l).items.size(); ++i) {
      bool index = l == &t.request && i == 0;
      // Every other item leaves the flags unset (nullopt), not false.
      EXPECT_EQ(at(*l, i).isInfo, index ? std::optional<bool>(true) : std::nullopt);
      EXPECT_EQ(at(*l, i).isIndex, index ? std::optional<bool>(true) : std::nullopt);
    }
  EXPECT_TRUE(s.host.state->errors.empty());
}

TEST(IndexLookUp, AnIndexThatNamesNothingIsLogged) {
  test::Loaded s;
  // Writable only: command 170 finds nothing, once.
  EXPECT_EQ(read170(s, 2074), "<none>");
  auto& reply = last(*s.host.find<th::Command>(hm::ItemKind::Command, "read_index_parameter")).reply;
  ASSERT_EQ(list(reply).items.size(), 4u);
  EXPECT_TRUE(at(reply, 3).itemRefSet);
  EXPECT_EQ(at(reply, 3).type, 1);
  EXPECT_EQ(at(reply, 3).mask, 0);
  // Exactly one log line per failed look-up, with its source position.
  EXPECT_EQ(
      s.host.state->errors,
      std::vector<std::string>{"11/CC/0101/RX401_gen_indexBasedCommands.dd:  21, 29: reference evaluates to Nothing"});
  // Readable only: command 171 finds nothing twice, the request first.
  s.host.state->errors.clear();
  s.host.clearTrace();
  // 2055 is CO_OutValue_1, which is readable only, so the request look-up fails first and then the
  // reply look-up fails.
  s.host.set("write_index", hm::Variant::i2(2055));
  s.computeCmd("write_index_parameter");
  EXPECT_EQ(s.host.state->errors,
            (std::vector<std::string>{
                "11/CC/0101/RX401_gen_indexBasedCommands.dd: 320, 30: reference evaluates to Nothing",
                "11/CC/0101/RX401_gen_indexBasedCommands.dd: 327, 30: reference evaluates to Nothing"}));
  // Each logged error took its own get_Log call.
  EXPECT_EQ(test::filter(s.host.traceLines(), "IComponentModel.get_Log()").size(), 2u);
}

TEST(IndexLookUp, MissingArrayOrIndexVariableFailsTheCall) {
  // Kinds 8 and 0 are the kinds the trace shows in IDDItemRef.Init for the array and the index
  // variable. A fresh session per case keeps one removal from affecting the other.
  for (auto [kind, name] : {std::pair{8, "index_array_read"}, {0, "read_index"}}) {
    test::Loaded s;
    s.host.state->registered.erase({kind, name});
    EXPECT_THROW(s.computeCmd("read_index_parameter"), hm::HostError) << name;
  }
}

// Every device parameter is read by exactly one command, and so is every one 171 writes.
TEST(IndexLookUp, EveryParameterIsReadByExactlyOneCommand) {
  test::Loaded s;
  std::map<std::string, int> reads;
  for (auto n : cat::kCommandNames) {
    auto c = s.computeCmd(std::string(n));
    // Block reads only; the two header items are counted too, but they are not device parameters.
    if (*c->number >= 172)
      for (auto& v : items(last(*c).reply)) ++reads[v];
  }
  s.host.state->errors.clear();  // 170 and 171 with no index set
  // Adds command 170's parameter for every readable index to the count.
  for (auto& e : elements(*s.computeArray("index_array_read"))) ++reads[read170(s, e.index)];
  // Every writable parameter is read by exactly one command, whether a block read or 170.
  for (auto& e : elements(*s.computeArray("index_array_write"))) EXPECT_EQ(reads[e.item], 1) << e.item;
  size_t parameters = 0;
  for (auto n : cat::kVariableNames) {
    const std::string v(n);
    bool device = false;
    for (auto prefix : {"STD_", "CO_", "HO_", "ST_", "TRJ_", "MS_", "DS_", "DV_", "DISPLAY_"})
      device = device || v.rfind(prefix, 0) == 0;
    if (!device) continue;
    ++parameters;
    // Parameters with EDDOnly in the name are read by no command; every other device parameter is
    // read by exactly one.
    EXPECT_EQ(reads[v], v.find("EDDOnly") == std::string::npos ? 1 : 0) << v;
  }
  EXPECT_EQ(parameters, 188u);
  // Every read index resolved in the loop above, so the cleared log stays empty.
  EXPECT_TRUE(s.host.state->errors.empty());
}

// What the stand-in host carries: it computes the command before each send, with the run's
// uncommitted values in view, and the simulated device keeps and answers parameters.
TEST(SendByIndex, CarriesTheValuesJustPutAndTheDeviceAnswers) {
  test::Loaded s;
  // Two queued answers for the lower limit, taken one per send.
  s.host.state->device["ST_SensorLowerLimit_1"] = {hm::Variant::r4(-10.5f), hm::Variant::r4(-20.f)};
  hm::ItemPtr obj;
  std::string name = "some_method";
  auto ctx = s.host.model->GetMethodContext(obj, name);
  // These puts stay uncommitted until SaveValues, yet the first send already carries them.
  ctx->PutIntValue("ST_ResetMinMaxValues_1", 1);
  ctx->PutIntValue("write_index", 6193);
  ctx->SendCommand(171);
  ctx->SendCommand(190);
  ctx->SendCommand(190);
  ctx->SendCommand(190);
  auto& sent = s.host.state->sent;
  ASSERT_EQ(sent.size(), 4u);
  // The index comes first, then its parameter, then the reply headers with no value yet.
  EXPECT_EQ(sent[0].values,
            (std::vector<std::pair<std::string, hm::Variant>>{{"write_index", hm::Variant::i2(6193)},
                                                              {"ST_ResetMinMaxValues_1", hm::Variant::i2(1)},
                                                              {"response_code", hm::Variant()},
                                                              {"device_status", hm::Variant()}}));
  EXPECT_EQ(s.host.state->device.at("ST_ResetMinMaxValues_1").front(), hm::Variant::i2(1));
  // Successive sends of 190 carry nothing, then -10.5, then -20, so each send carries the value
  // the previous one brought back.
  EXPECT_EQ(sent[1].values.at(5), (std::pair<std::string, hm::Variant>{"ST_SensorLowerLimit_1", hm::Variant()}));
  EXPECT_EQ(sent[2].values.at(5).second, hm::Variant::r4(-10.5f));
  EXPECT_EQ(sent[3].values.at(5).second, hm::Variant::r4(-20.f));
  // SaveValues commits the last answer, -20.
  ctx->SaveValues();
  EXPECT_EQ(s.host.state->values.at("ST_SensorLowerLimit_1"), hm::Variant::r4(-20.f));
  EXPECT_EQ(s.host.state->values.count("ST_SensorUpperLimit_1"), 0u);  // the device does not hold it
  // The host computed the registered command before each send.
  EXPECT_EQ(s.host.find<th::Command>(hm::ItemKind::Command, "Sensor1Settings")->transactions->items.size(), 3u);
  // The single 171 send computed write_index_parameter once.
  EXPECT_EQ(test::filter(s.host.traceLines(), "Host.ComputeCmdAttrs(\"write_index_parameter\")").size(), 1u);
}

}  // namespace
