#pragma once
// What the server's parts share: the loaded module, the classes' constructors, and the common
// shape of the two classes clients create.
#include <oaidl.h>
#include <windows.h>

#include <string>

#include "catalogue/context.h"
#include "frame/com/com_support.h"

namespace com {

HMODULE serverModule();
// The folder the library was loaded from, without a trailing separator.
std::wstring serverFolder();

// New instances, asked for one interface.
HRESULT createKernelInformation(REFIID riid, void** ppv);
HRESULT createDDDataModel(REFIID riid, void** ppv);
// A new, empty automation collection (Count, Item, Add, Remove, enumeration).
IDispatch* newCollection();

// Where the component's setting is kept, and the setting read from there.
constexpr const wchar_t* kSettingsKey = L"SOFTWARE\\Quandrel\\QLMDRV_KX40AB2727";
const cat::Settings& registrySettings();

// A class clients create: its own default interface Default (dispatch only, no members of its
// own) and the host's interface Custom behind the same IDispatch, both with error information.
// Counted for DllCanUnloadNow. Self writes members() and Invoke.
template <class Self, class Default, class Custom>
class Creatable : public Dispatch<Self, Default, Custom, ISupportErrorInfo>, Counted {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    IUnknown* primary = static_cast<Default*>(this);
    return queryInterface(riid, ppv,
                          {{IID_IUnknown, primary},
                           {IID_IDispatch, primary},
                           {__uuidof(Default), primary},
                           {__uuidof(Custom), static_cast<Custom*>(this)},
                           {IID_ISupportErrorInfo, static_cast<ISupportErrorInfo*>(this)}});
  }
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    return riid == __uuidof(Custom) || riid == __uuidof(Default) ? S_OK : S_FALSE;
  }

  // A new object asked for one interface; the caller's reference is its only one.
  static HRESULT create(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    try {
      auto* object = new Self();
      HRESULT hr = object->QueryInterface(riid, ppv);
      object->Release();
      return hr;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }
};

}  // namespace com
