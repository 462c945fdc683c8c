// What screen readers read of a form through MSAA. The form paints its
// pictures itself, so the system's object for its client area knows only
// the child windows; the form's own object adds each picture as an element
// of role graphic, named and described in words. Under Wine the system has
// no object for push buttons either (a button reads as a plain client), so
// the button's object supplies the role, the default action and the press.
// Both keep the system's answers wherever the system has them.
#pragma once

#include <string_view>

#include "winkit/accessible_text.h"
#include "winkit/win32/handles.h"
// After windows.h:
#include <oleacc.h>

namespace winkit::win32 {

class FormWindow;
class ButtonWindow;

// oleacc and COM, loaded when a screen reader first asks, not at start-up.
struct OleAccess {
  decltype(&::CreateStdAccessibleObject) createStandardObject;
  decltype(&::LresultFromObject) lresultFromObject;
  decltype(&::SysAllocStringLen) allocString;
  // Null when oleacc cannot be had or COM not started on this thread.
  static const OleAccess* Get();
};

// The object of a form's client area or of a button's, over the system's.
class ClientAccessible final : public IAccessible {
 public:
  ClientAccessible(ComPtr<IAccessible> standard, FormWindow* form, ButtonWindow* button)
      : standard_(std::move(standard)), form_(form), button_(button) {}
  // Its window is gone: the object answers for nothing more of it.
  void Disconnect() { form_ = nullptr, button_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch: not offered; screen readers call the interface itself.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;
  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  // Which a child id names: this object itself, a child window's object, a
  // picture of the form (by its index among the form's children), or none.
  // The alert of a picture's change reads as that picture, in the role of
  // an alert.
  struct Target {
    enum Kind { Self, Window, Picture, None } kind = None;
    IAccessible* object = nullptr;  // held by its window
    int index = -1;
    bool alert = false;
  };
  Target Resolve(const VARIANT& child) const;
  template <typename... Args>
  HRESULT Ask(const Target& target, const VARIANT& child, HRESULT picture,
              HRESULT (STDMETHODCALLTYPE IAccessible::*method)(VARIANT, Args...), Args... args);
  // A name or a description: a picture's words, or what the system says.
  HRESULT Words(const VARIANT& child, BSTR* words, std::string_view AccessibleText::*which,
                HRESULT (STDMETHODCALLTYPE IAccessible::*method)(VARIANT, BSTR*));

  ComPtr<IAccessible> standard_;
  FormWindow* form_;
  ButtonWindow* button_;
  ULONG references_ = 1;
};

// A window's object for OBJID_CLIENT, made over the system's on the first
// question; false when the system has none.
bool MakeAccessible(ComPtr<ClientAccessible>& object, HWND window, FormWindow* form,
                    ButtonWindow* button);
// WM_GETOBJECT's answer: that object handed to the asking process, or 0,
// which leaves the answer to the system.
LRESULT AnswerGetObject(ComPtr<ClientAccessible>& object, WPARAM wParam, LPARAM lParam, HWND window,
                        FormWindow* form, ButtonWindow* button);

}  // namespace winkit::win32
