#include "protocol/command_model.h"

#include <charconv>

namespace proto {

using hm::need;
using hm::ResponseCodeClass;

DataItem ref(eng::Text var, int32_t mask) { return {var, mask, std::nullopt, nullptr, false}; }
DataItem constant(int16_t value) { return {{}, 0, value, nullptr, false}; }
DataItem indexItem(eng::Text var) { return {var, 0, std::nullopt, nullptr, true}; }
DataItem lookedUp(Lookup l) { return {{}, 0, std::nullopt, &eng::keep(std::move(l)), false}; }

std::vector<DataItem> reply(std::vector<DataItem> items) {
  std::vector<DataItem> out;
  out.reserve(2 + items.size());
  out.push_back(ref("response_code"));
  out.push_back(ref("device_status"));
  for (auto& i : items) out.push_back(std::move(i));
  return out;
}

ResponseCode success() {
  return {0, ResponseCodeClass::Success,
          "No specific error|fr|Pas d'erreur spécifique|de|Kein spez.Fehler|kt|tokuteino era-ha arimasenn"};
}
ResponseCode invalidSelection() {
  return {2, ResponseCodeClass::DataEntryError,
          "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu"};
}
ResponseCode tooFewDataBytes() {
  return {5, ResponseCodeClass::MiscError,
          "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes empfang|kt|tadasiku "
          "tuusinnsaremasenndesita"};
}
ResponseCode writeProtected() {
  return {7, ResponseCodeClass::ModeError,
          "In write protect mode|fr|En mode protection d'écriture|de|Schreibschutz aktiv|kt|kakikomikinnsi mo-do"};
}
ResponseCode accessRestricted() {
  return {16, ResponseCodeClass::ModeError,
          "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu"};
}

std::string nothingMessage(const SourcePosition& at) {
  // The line stands right-aligned in three places. Put together by hand: the formatted-output
  // machinery costs more than the rest of a cold look-up.
  char line[16], column[16];
  const auto lineEnd = std::to_chars(line, line + sizeof line, at.line).ptr;
  const auto columnEnd = std::to_chars(column, column + sizeof column, at.column).ptr;
  const auto lineLength = static_cast<size_t>(lineEnd - line);
  std::string m;
  m.reserve(at.file.view().size() + 64);
  m.append(at.file.view()).append(": ");
  if (lineLength < 3) m.append(3 - lineLength, ' ');
  m.append(line, lineEnd).append(", ").append(column, columnEnd).append(": reference evaluates to Nothing");
  return m;
}

namespace {

// The item reference of the element that the index variable's current value names, or null
// (logged) when there is none. Every result the look-up goes on with must exist.
hm::ItemRefPtr lookUp(const cat::Ctx& c, const Lookup& l) {
  auto& kernel = need(c.kernel, "Kernel");
  auto array = kernel.GetItemArray(cat::newRef(c, l.array, hm::ItemKind::ItemArray));
  auto item = need(array, "item array", l.array).get_AsItem();
  auto index = kernel.GetVariable(cat::newRef(c, l.indexVar, hm::ItemKind::Variable));
  hm::Variant value = need(index, "variable", l.indexVar).get_Value();
  auto view = need(item, "item array", l.array, " AsItem").get_AsItemArray();
  need(view, "item array", l.array, " AsItemArray");
  auto element = kernel.GetArrayElement(view, value);
  if (!element) {
    need(need(c.model, "ComponentModel").get_Log(), "Log").LogError(nothingMessage(l.at));
    return nullptr;
  }
  return element->get_ItemRef();
}

// Builds one data item and inserts it in front of those already in the list.
void addItem(const cat::Ctx& c, const DataItem& d, hm::IDDTransaction& t, bool request) {
  auto item = c.factory.NewDataItem();
  auto& di = need(item, "new data item");
  if (d.constant) {
    di.put_Type(static_cast<int32_t>(hm::DataItemType::Constant));
    di.put_Constant(hm::Variant::i2(*d.constant));
  } else {
    di.put_Type(static_cast<int32_t>(hm::DataItemType::Reference));
    di.putref_ItemRef(d.lookup ? lookUp(c, *d.lookup) : cat::newRef(c, d.var, hm::ItemKind::Variable));
    di.put_Mask(d.mask);
    if (d.isIndex) {
      di.put_IsInfo(true);
      di.put_IsIndex(true);
    }
  }
  auto list = request ? t.get_Request() : t.get_Reply();
  need(list, request ? "Request" : "Reply").Add(item, hm::AddPosition::Front, 0);
}

}  // namespace

void computeCommand(const cat::Ctx& c, const CommandTable& t, hm::IHartCommand& obj) {
  obj.put_Number(t.number);
  obj.put_Operation(static_cast<int32_t>(t.operation));
  auto transaction = c.factory.NewTransaction();
  auto& tr = need(transaction, "new transaction");
  tr.put_Number(0);
  // Each item goes in front of the others, so the last wire position is built first.
  tr.putref_Request(c.factory.NewDataItemList());
  for (auto it = t.request.rbegin(); it != t.request.rend(); ++it) addItem(c, *it, tr, true);
  tr.putref_Reply(c.factory.NewDataItemList());
  for (auto it = t.reply.rbegin(); it != t.reply.rend(); ++it) addItem(c, *it, tr, false);
  need(obj.get_Transactions(), "Transactions").Add(transaction);
  obj.putref_ResponseCodes(c.factory.NewResponseCodeList());
  for (auto& r : t.responseCodes) {
    auto code = c.factory.NewResponseCode();
    auto& rc = need(code, "new response code");
    rc.put_Code(r.code);
    rc.put_Type(static_cast<int32_t>(r.cls));
    rc.put_Description(r.text);
    rc.put_Help("");
    need(obj.get_ResponseCodes(), "ResponseCodes").Add(code);
  }
}

void computeTable(const cat::Ctx& c, hm::IHartCommand& obj, const void* table) {
  computeCommand(c, *static_cast<const CommandTable*>(table), obj);
}

cat::CommandDef define(CommandTable t) {
  // Kept for the life of the program, so that the definition holds only its address.
  const CommandTable& kept = eng::keep(std::move(t));
  return {kept.name, computeTable, &kept};
}

}  // namespace proto
