#pragma once
// One stand-in host with the component loaded: the harness that ddhost and the tests share.
#include <string>

#include "frame/dd_data_model.h"
#include "testhost/json.h"
#include "testhost/testhost.h"

namespace th {

// The setting as ddhost --service-code gives it, for one run.
struct StandInSettings final : cat::Settings {
  std::optional<uint32_t> serviceCode;
  std::optional<uint32_t> ServiceAccessCode() const override { return serviceCode; }
};

struct Session {
  // Hooks the host's computations: before a send, before its first look into an array, and of
  // a variable it hands out uncomputed.
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  TestHost host;
  StandInSettings settings;
  frame::DDDataModel model{host.factory, &settings};
  // What the members below drive: the portable model, or one a front-end puts in its place
  // (ddhost over COM).
  frame::DataModel* driven = &model;

  // The eight Init members in interface order.
  void initAll();

  // Each runs the kind's Compute member on the registered object (a fresh one when the name is
  // not registered as that kind) and answers the object.
  hm::Ref<Variable> computeVar(const std::string& name);
  hm::Ref<Command> computeCmd(const std::string& name);
  hm::Ref<Menu> computeMenu(const std::string& name);
  hm::Ref<Method> computeMethod(const std::string& name);
  hm::Ref<RefreshRelation> computeRelation(const std::string& name);
  hm::Ref<ItemArray> computeArray(const std::string& name);
  // Every item of the kind (methods: their attributes) computed once in catalogue order; the
  // host's side of each (making the name, letting go of the object) marked as the host's work.
  void computeEvery(hm::ItemKind kind);
  // Variables, commands, menus, methods, relations, arrays: one pass over every item.
  void computeEveryItem();
  bool varValidity(const std::string& name);
  bool methodValidity(const std::string& name);
  // ExecuteMethodBody on the method's registered object.
  void run(const std::string& method, bool inAbort);

  // The registered command with that number (learnt once from scratch computations), computed
  // anew as a host does before it sends; null when no command has the number.
  hm::Ref<Command> computeForSend(int number);
  std::map<int, std::string> commandByNumber;

  template <class T, class Ptr, class Member>
  hm::Ref<T> compute(hm::ItemKind kind, const std::string& name, Member member);
  template <class T>
  hm::Ref<T> objectFor(hm::ItemKind kind, const std::string& name, hm::Ref<T> fresh);
};

// JSON of the host objects, as ddhost prints them.
void writeVariable(Json& j, const Variable& v);
void writeCommand(Json& j, const Command& c);
void writeMenu(Json& j, const Menu& m);
void writeMethod(Json& j, Method& m);
void writeRelation(Json& j, const RefreshRelation& r);
void writeArray(Json& j, const ItemArray& a);
void writeRun(Json& j, const State& s, const std::map<std::string, Variant>& before);

}  // namespace th
