#pragma once
// The IDDDataModel members that share one signature, for the server and for ddhost over COM to
// expand, so that the two sides name the same members.

// X(Name): the Init members, in dispatch-identifier order.
#define DD_INIT_MEMBERS(X) \
  X(InitVariables)         \
  X(InitCommands)          \
  X(InitCollections)       \
  X(InitMenus)             \
  X(InitEditDisplays)      \
  X(InitMethods)           \
  X(InitRelations)         \
  X(InitArrays)

// X(Name, interface, host_model interface): the Compute members that answer an object.
#define DD_COMPUTE_MEMBERS(X)                                                     \
  X(ComputeArrayAttrs, IDDItemArray, hm::IDDItemArray)                            \
  X(ComputeCmdAttrs, IHartCommand, hm::IHartCommand)                              \
  X(ComputeCollectionAttrs, IHartCollection, hm::IHartCollection)                 \
  X(ComputeEditDisplayAttrs, IDDEditDisplay, hm::IDDEditDisplay)                  \
  X(ComputeMenuAttrs, IDDMenu, hm::IDDMenu)                                       \
  X(ComputeMethodAttrs, IDDMethod, hm::IDDMethod)                                 \
  X(ComputeRefreshSpecifier, IDDRefreshRelation, hm::IDDRefreshRelation)          \
  X(ComputeUnitSpecifier, IDDUnitRelation, hm::IDDUnitRelation)                   \
  X(ComputeVarAttrs, IDDVariable, hm::IDDVariable)                                \
  X(ComputeWriteAsOneSpecifier, IDDWriteAsOneRelation, hm::IDDWriteAsOneRelation) \
  X(ComputeVarType, IDDVariable, hm::IDDVariable)
