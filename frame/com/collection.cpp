// The automation collection GetCompilerAttrs answers: 1-based, holding any variant, objects too.
#include <vector>

#include "frame/com/com_support.h"
#include "frame/com/server.h"

namespace com {

namespace {

// Item is the default member (DISPID_VALUE), so a caller can index the collection directly, and
// _NewEnum under DISPID_NEWENUM is the member a For Each loop asks for.
constexpr DISPID kAdd = 1, kCount = 2, kRemove = 3;
const Member kMembers[] = {
    {L"Item", DISPID_VALUE}, {L"Add", kAdd}, {L"Count", kCount}, {L"Remove", kRemove}, {L"_NewEnum", DISPID_NEWENUM}};
const wchar_t kSource[] = L"QLMDRV_KX40AB2727.Collection";

class Collection final : public Dispatch<Collection, IDispatch>, Counted {
 public:
  // Each stored variant owns its contents, such as a string or an object reference, and clearing
  // it here releases them.
  ~Collection() {
    for (auto& v : items_) VariantClear(&v);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    auto* self = static_cast<IDispatch*>(this);
    return queryInterface(riid, ppv, {{IID_IUnknown, self}, {IID_IDispatch, self}});
  }
  static const auto& members() { return kMembers; }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excep, UINT* argErr) override {
    // Arguments are read by position only, so any named argument is refused before the member is
    // looked at.
    if (params && params->cNamedArgs) return DISP_E_NONAMEDARGS;
    // A method call and a property get are treated alike, so Count works with or without
    // parentheses; any property put is refused here.
    if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
    InvokeArgs args(params, argErr);
    auto expect = [&](UINT n) { return args.count() == n; };
    return invokeBoundary([&]() -> HRESULT {
      switch (id) {
        case DISPID_VALUE: {
          if (!expect(1)) return DISP_E_BADPARAMCOUNT;
          // The index is 1-based: Item(1) reads items_[0], while 0, a negative number or one past
          // Count gives a bad-index exception.
          size_t i = index(args.i4(0));
          if (i == npos) return exceptionFrom(excep, kSource, DISP_E_BADINDEX, "index out of range");
          if (result) return VariantCopy(result, &items_[i]);
          return S_OK;
        }
        case kAdd: {
          if (!expect(1)) return DISP_E_BADPARAMCOUNT;
          VARIANT copy;
          VariantInit(&copy);
          // VariantCopyInd stores a by-reference argument as the value it points at, never as a
          // pointer into the caller's memory.
          HRESULT hr = VariantCopyInd(&copy, &args.at(0));
          if (FAILED(hr)) return hr;
          // The vector now owns the copy, which is released again by Remove or by the destructor.
          items_.push_back(copy);
          return S_OK;
        }
        case kCount:
          if (!expect(0)) return DISP_E_BADPARAMCOUNT;
          if (result) {
            VariantInit(result);
            result->vt = VT_I4;
            result->lVal = static_cast<LONG>(items_.size());
          }
          return S_OK;
        case kRemove: {
          if (!expect(1)) return DISP_E_BADPARAMCOUNT;
          size_t i = index(args.i4(0));
          if (i == npos) return exceptionFrom(excep, kSource, DISP_E_BADINDEX, "index out of range");
          // The variant is cleared before it is erased, because erasing alone would not release
          // its string or object.
          VariantClear(&items_[i]);
          items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
          return S_OK;
        }
        case DISPID_NEWENUM:
          if (!expect(0)) return DISP_E_BADPARAMCOUNT;
          if (result) {
            VariantInit(result);
            result->vt = VT_UNKNOWN;
            // The enumerator takes its own copies of the items, so a later Add or Remove does not
            // change a walk that is already under way.
            result->punkVal = newEnum(items_);
          }
          return S_OK;
        default:
          return DISP_E_MEMBERNOTFOUND;
      }
    });
  }

 private:
  static constexpr size_t npos = static_cast<size_t>(-1);
  // With three items, 3 maps to 2, while 4, 0 and any negative number map to npos; the sign is
  // checked before the cast, so a negative value cannot wrap into a large index.
  size_t index(int32_t oneBased) const {
    return oneBased >= 1 && static_cast<size_t>(oneBased) <= items_.size() ? static_cast<size_t>(oneBased - 1) : npos;
  }
  std::vector<VARIANT> items_;
};

}  // namespace

IDispatch* newCollection() { return new Collection(); }

}  // namespace com
