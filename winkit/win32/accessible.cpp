#include "winkit/win32/accessible.h"

#include <iterator>
#include <new>
#include <optional>
#include <utility>

#include "winkit/win32/form_window.h"

namespace winkit::win32 {
namespace {

// oleacc with the COM libraries it loads, and COM started on the window's
// thread, for as long as the program runs.
class OleLibraries {
 public:
  OleLibraries() : oleacc_(::LoadLibraryA("oleacc.dll")) {
    const HMODULE oleacc = oleacc_.get(), ole32 = ::GetModuleHandleA("ole32.dll"),
                  oleaut32 = ::GetModuleHandleA("oleaut32.dll");
    const std::pair<HMODULE, const char*> wanted[] = {{oleacc, "CreateStdAccessibleObject"},
                                                      {oleacc, "LresultFromObject"},
                                                      {oleaut32, "SysAllocStringLen"},
                                                      {ole32, "CoInitializeEx"},
                                                      {ole32, "CoUninitialize"}};
    void* found[std::size(wanted)] = {};
    for (size_t k = 0; k < std::size(wanted); ++k) {
      if (!wanted[k].first || !(found[k] = reinterpret_cast<void*>(
                                    ::GetProcAddress(wanted[k].first, wanted[k].second))))
        return;
    }
    functions_ = {reinterpret_cast<decltype(functions_.createStandardObject)>(found[0]),
                  reinterpret_cast<decltype(functions_.lresultFromObject)>(found[1]),
                  reinterpret_cast<decltype(functions_.allocString)>(found[2])};
    uninitialize_ = reinterpret_cast<decltype(uninitialize_)>(found[4]);
    // The objects go to other processes through COM's marshalling.
    started_ = SUCCEEDED(
        reinterpret_cast<decltype(&::CoInitializeEx)>(found[3])(nullptr, COINIT_APARTMENTTHREADED));
  }
  OleLibraries(const OleLibraries&) = delete;
  OleLibraries& operator=(const OleLibraries&) = delete;
  ~OleLibraries() {
    if (started_)
      uninitialize_();
  }
  const OleAccess* Functions() const { return started_ ? &functions_ : nullptr; }

 private:
  Library oleacc_;
  OleAccess functions_{};
  decltype(&::CoUninitialize) uninitialize_ = nullptr;
  bool started_ = false;
};

// Made on the first question, on the program's only thread; gone at exit.
std::optional<OleLibraries> libraries;

VARIANT Self() {
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

HRESULT SetI4(VARIANT* out, LONG value) {
  out->vt = VT_I4;
  out->lVal = value;
  return S_OK;
}

// A BSTR of UTF-8 text, for the caller to free.
HRESULT Text(std::string_view utf8, BSTR* out) {
  const int length = static_cast<int>(utf8.size());
  const int size = length ? ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0) : 0;
  *out = OleAccess::Get()->allocString(nullptr, size);
  if (!*out)
    return E_OUTOFMEMORY;
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, *out, size);
  return S_OK;
}

}  // namespace

const OleAccess* OleAccess::Get() {
  if (!libraries)
    libraries.emplace();
  return libraries->Functions();
}

bool MakeAccessible(ComPtr<ClientAccessible>& object, HWND window, FormWindow* form,
                    ButtonWindow* button) {
  const OleAccess* ole = OleAccess::Get();
  if (!object && ole) {
    ComPtr<IAccessible> standard;
    // Without memory for ours, the system's object answers.
    if (SUCCEEDED(ole->createStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(standard.Receive()))))
      object = ComPtr<ClientAccessible>::Adopt(
          new (std::nothrow) ClientAccessible(std::move(standard), form, button));
  }
  return static_cast<bool>(object);
}

LRESULT AnswerGetObject(ComPtr<ClientAccessible>& object, WPARAM wParam, LPARAM lParam, HWND window,
                        FormWindow* form, ButtonWindow* button) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT || !MakeAccessible(object, window, form, button))
    return 0;
  return OleAccess::Get()->lresultFromObject(__uuidof(IAccessible), wParam, object.get());
}

HRESULT ClientAccessible::QueryInterface(REFIID iid, void** object) {
  if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG ClientAccessible::Release() {
  const ULONG left = --references_;
  if (left == 0)
    delete this;
  return left;
}

HRESULT ClientAccessible::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}
HRESULT ClientAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}
HRESULT ClientAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}
HRESULT ClientAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
  return E_NOTIMPL;
}

// A form's children are numbered from 1 in the order they were made; a
// button has none.
ClientAccessible::Target ClientAccessible::Resolve(const VARIANT& child) const {
  Target target;
  if (child.vt != VT_I4 || (!form_ && !button_))
    return target;
  if (child.lVal == CHILDID_SELF) {
    target.kind = Target::Self;
    return target;
  }
  target.alert = child.lVal == FormWindow::kAnnouncementChild;
  const int index = (form_ && target.alert ? form_->announced_ : child.lVal) - 1;
  if (!form_ || index < 0 || index >= static_cast<int>(form_->children_.size()))
    return target;
  ButtonWindow* button = form_->children_[index].button;
  if (!button) {
    target.kind = Target::Picture;
    target.index = index;
  } else if (MakeAccessible(button->accessible_, button->Handle(), nullptr, button)) {
    target.kind = Target::Window;
    target.object = button->accessible_.get();
  }
  return target;
}

// What the system says of the object itself, or the child window's object
// of itself; `picture` for a picture.
template <typename... Args>
HRESULT ClientAccessible::Ask(const Target& target, const VARIANT& child, HRESULT picture,
                              HRESULT (STDMETHODCALLTYPE IAccessible::*method)(VARIANT, Args...),
                              Args... args) {
  switch (target.kind) {
    case Target::Self:
      return (standard_.get()->*method)(child, args...);
    case Target::Window:
      return (target.object->*method)(Self(), args...);
    case Target::Picture:
      return picture;
    case Target::None:
      break;
  }
  return E_INVALIDARG;
}

HRESULT ClientAccessible::Words(const VARIANT& child, BSTR* words,
                                std::string_view AccessibleText::*which,
                                HRESULT (STDMETHODCALLTYPE IAccessible::*method)(VARIANT, BSTR*)) {
  *words = nullptr;
  const Target target = Resolve(child);
  if (target.kind == Target::Picture)
    return Text(form_->PictureText(target.index).*which, words);
  return Ask(target, child, S_FALSE, method, words);
}

HRESULT ClientAccessible::get_accParent(IDispatch** parent) {
  return standard_->get_accParent(parent);
}

HRESULT ClientAccessible::get_accChildCount(LONG* count) {
  if (!form_)
    return standard_->get_accChildCount(count);
  *count = static_cast<LONG>(form_->children_.size());
  return S_OK;
}

HRESULT ClientAccessible::get_accChild(VARIANT child, IDispatch** object) {
  *object = nullptr;
  const Target target = Resolve(child);
  if (target.kind == Target::Picture)
    return S_FALSE;  // an element of this object, not an object of its own
  if (target.kind != Target::Window)
    return E_INVALIDARG;
  return target.object->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(object));
}

HRESULT ClientAccessible::get_accName(VARIANT child, BSTR* name) {
  return Words(child, name, &AccessibleText::name, &IAccessible::get_accName);
}

HRESULT ClientAccessible::get_accDescription(VARIANT child, BSTR* description) {
  return Words(child, description, &AccessibleText::description, &IAccessible::get_accDescription);
}

HRESULT ClientAccessible::get_accValue(VARIANT child, BSTR* value) {
  *value = nullptr;
  return Ask(Resolve(child), child, S_FALSE, &IAccessible::get_accValue, value);
}

HRESULT ClientAccessible::get_accRole(VARIANT child, VARIANT* role) {
  const Target target = Resolve(child);
  if (target.kind == Target::Picture)
    return SetI4(role, target.alert ? ROLE_SYSTEM_ALERT : ROLE_SYSTEM_GRAPHIC);
  const HRESULT result = Ask(target, child, S_OK, &IAccessible::get_accRole, role);
  // Wine's system reads a button as a plain client area.
  if (button_ && target.kind == Target::Self &&
      (FAILED(result) || (role->vt == VT_I4 && role->lVal == ROLE_SYSTEM_CLIENT)))
    return SetI4(role, ROLE_SYSTEM_PUSHBUTTON);
  return result;
}

HRESULT ClientAccessible::get_accState(VARIANT child, VARIANT* state) {
  const Target target = Resolve(child);
  if (target.kind == Target::Picture)
    return SetI4(state, STATE_SYSTEM_READONLY);
  return Ask(target, child, S_OK, &IAccessible::get_accState, state);
}

// What neither the system's objects for these windows nor ours have:
// answered as the system answers, without asking it.
HRESULT ClientAccessible::get_accHelp(VARIANT, BSTR* help) {
  *help = nullptr;
  return S_FALSE;
}

HRESULT ClientAccessible::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
  *file = nullptr;
  *topic = -1;
  return S_FALSE;
}

HRESULT ClientAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  return standard_->get_accKeyboardShortcut(child, shortcut);
}

HRESULT ClientAccessible::get_accFocus(VARIANT* child) {
  return standard_->get_accFocus(child);
}

HRESULT ClientAccessible::get_accSelection(VARIANT* children) {
  return standard_->get_accSelection(children);
}

HRESULT ClientAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  *action = nullptr;
  const Target target = Resolve(child);
  // Nothing to do with a picture.
  const HRESULT result = Ask(target, child, S_FALSE, &IAccessible::get_accDefaultAction, action);
  if (button_ && target.kind == Target::Self && (result != S_OK || !*action))
    return Text("Press", action);
  return result;
}

HRESULT ClientAccessible::accDoDefaultAction(VARIANT child) {
  const Target target = Resolve(child);
  const HRESULT result =
      Ask(target, child, DISP_E_MEMBERNOTFOUND, &IAccessible::accDoDefaultAction);
  if (!button_ || target.kind != Target::Self || SUCCEEDED(result))
    return result;
  // Pressed once this call has returned, as a click would be: the press
  // may show an error box, which must not keep the caller waiting.
  button_->PressLater();
  return S_OK;
}

HRESULT ClientAccessible::accSelect(long, VARIANT) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT ClientAccessible::accLocation(long* left, long* top, long* width, long* height,
                                      VARIANT child) {
  const Target target = Resolve(child);
  if (target.kind == Target::Window)
    return target.object->accLocation(left, top, width, height, Self());
  if (target.kind != Target::Picture)
    return standard_->accLocation(left, top, width, height, child);
  RECT area = form_->PictureInClient(target.index);
  ::MapWindowPoints(form_->Handle(), nullptr, reinterpret_cast<POINT*>(&area), 2);
  *left = area.left;
  *top = area.top;
  *width = area.right - area.left;
  *height = area.bottom - area.top;
  return S_OK;
}

HRESULT ClientAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  return standard_->accNavigate(direction, start, end);
}

HRESULT ClientAccessible::accHitTest(long x, long y, VARIANT* child) {
  if (form_) {
    POINT at{x, y};
    ::MapWindowPoints(nullptr, form_->Handle(), &at, 1);
    for (size_t index = 0; index < form_->children_.size(); ++index) {
      const RECT area = form_->PictureInClient(static_cast<int>(index));
      // The system finds the child windows.
      if (!form_->children_[index].button && at.x >= area.left && at.x < area.right &&
          at.y >= area.top && at.y < area.bottom)
        return SetI4(child, static_cast<LONG>(index + 1));
    }
  }
  return standard_->accHitTest(x, y, child);
}

HRESULT ClientAccessible::put_accName(VARIANT, BSTR) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT ClientAccessible::put_accValue(VARIANT, BSTR) {
  return DISP_E_MEMBERNOTFOUND;
}

// The form's side of screen readers' questions, kept with the objects that
// ask them.
RECT FormWindow::PictureInClient(int index) const {
  const Bounds& at = *children_[index].bounds;
  return {at.left - scrollX_, at.top - scrollY_, at.left - scrollX_ + at.width,
          at.top - scrollY_ + at.height};
}

void PictureArea::Describe(const AccessibleText& text, Telling telling) {
  text_ = text;
  // Words given before the window shows are what it starts with, not news.
  if (telling == Telling::Change && ::IsWindowVisible(form_.Handle())) {
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, form_.Handle(), OBJID_CLIENT, child_);
    ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, form_.Handle(), OBJID_CLIENT, child_);
    form_.Announce(child_);
  }
}

// Readers speak name and description changes only of the object with the
// focus, but an alert wherever it comes from (NVDA, JAWS, and Narrator
// through the system's bridge from MSAA to UI Automation): the alert is an
// element of the form's client object under a child id of its own, read as
// the picture now reads; it is not among the children a reader walks.
void FormWindow::Announce(LONG picture) {
  announced_ = picture;
  ::NotifyWinEvent(EVENT_SYSTEM_ALERT, Handle(), OBJID_CLIENT, kAnnouncementChild);
}

}  // namespace winkit::win32
