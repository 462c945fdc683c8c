// The program as a screen reader meets it on Windows: read from this process
// through oleacc (MSAA), the system's marshalling carrying every question to
// the program's process. The form's client area, its two children and the
// change a press announces (events, and an alert read as a reader reads it),
// against a table of what each must answer.
#include <gtest/gtest.h>

// clang-format off
#include "winkit/win32/win32_api.h"
#include <oleacc.h>  // after windows.h, which it needs
// clang-format on

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/function_plot.h"
#include "tests/win/gdi_reference.h"
#include "tests/win/penplot_window.h"
#include "winkit/utf8.h"
#include "winkit/win32/handles.h"

namespace {

using namespace wintest;

// COM on this thread for the test's length.
class ComApartment {
 public:
  ComApartment() : started_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (started_)
      ::CoUninitialize();
  }
  bool Started() const { return started_; }

 private:
  bool started_;
};

// One object, or one element of an object, as MSAA names it.
struct Node {
  winkit::ComPtr<IAccessible> object;
  LONG child = CHILDID_SELF;
};

VARIANT ChildId(LONG id) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::wstring Take(BSTR text) {
  std::wstring taken = text ? std::wstring(text, ::SysStringLen(text)) : L"";
  ::SysFreeString(text);
  return taken;
}

// What a node answers, each answer as text for the table.
struct Answers {
  LONG role = -1;
  std::wstring name, description, defaultAction;
  RECT place{};
};

Answers Ask(const Node& node) {
  Answers answers;
  const VARIANT child = ChildId(node.child);
  VARIANT role{};
  if (SUCCEEDED(node.object->get_accRole(child, &role)) && role.vt == VT_I4)
    answers.role = role.lVal;
  BSTR text = nullptr;
  node.object->get_accName(child, &text);
  answers.name = Take(text);
  text = nullptr;
  node.object->get_accDescription(child, &text);
  answers.description = Take(text);
  text = nullptr;
  node.object->get_accDefaultAction(child, &text);
  answers.defaultAction = Take(text);
  long left = 0, top = 0, width = 0, height = 0;
  if (SUCCEEDED(node.object->accLocation(&left, &top, &width, &height, child)))
    answers.place = {left, top, left + width, top + height};
  return answers;
}

std::wstring Wide(std::string_view utf8) {
  return winkit::Utf8ToWide(utf8);
}

// Counts the name and description changes the program announces for one
// child of its form's client area; delivered to this thread's queue.
class ChangeEvents {
 public:
  ChangeEvents(DWORD process, HWND form, LONG child) {
    watched_ = {form, child};
    hook_ = ::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                              &ChangeEvents::Seen, process, 0, WINEVENT_OUTOFCONTEXT);
  }
  ChangeEvents(const ChangeEvents&) = delete;
  ChangeEvents& operator=(const ChangeEvents&) = delete;
  ~ChangeEvents() {
    if (hook_)
      ::UnhookWinEvent(hook_);
  }
  bool Hooked() const { return hook_ != nullptr; }
  // Takes what arrived, and says whether each kind came at least once.
  bool BothSeen() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      ::DispatchMessageW(&message);
    return names_ > 0 && descriptions_ > 0;
  }
  static int Names() { return names_; }
  static int Descriptions() { return descriptions_; }

 private:
  static void CALLBACK Seen(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                            DWORD) {
    if (window != watched_.form || object != OBJID_CLIENT || child != watched_.child)
      return;
    (event == EVENT_OBJECT_NAMECHANGE ? names_ : descriptions_)++;
  }

  struct Watched {
    HWND form;
    LONG child;
  };
  static inline Watched watched_{};
  static inline int names_ = 0, descriptions_ = 0;
  HWINEVENTHOOK hook_ = nullptr;
};

// What a screen reader hears of the alerts raised for forms (windows of the
// class "TForm1") from the moment it is made, before the program starts:
// each alert's element read, as a reader reads it, when its event arrives
// on this thread's queue (pumped by ChangeEvents::BothSeen).
class AlertEvents {
 public:
  AlertEvents() {
    hook_ = ::SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, &AlertEvents::Seen,
                              0, 0, WINEVENT_OUTOFCONTEXT);
  }
  AlertEvents(const AlertEvents&) = delete;
  AlertEvents& operator=(const AlertEvents&) = delete;
  ~AlertEvents() {
    if (hook_)
      ::UnhookWinEvent(hook_);
  }
  bool Hooked() const { return hook_ != nullptr; }
  // The alerts heard for `form`.
  static std::vector<Answers> Heard(HWND form) {
    std::vector<Answers> heard;
    for (const auto& [window, answers] : heard_) {
      if (window == form)
        heard.push_back(answers);
    }
    return heard;
  }

 private:
  static void CALLBACK Seen(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                            DWORD) {
    wchar_t name[16] = {};
    if (!::GetClassNameW(window, name, 16) || std::wstring_view(name) != L"TForm1")
      return;
    Node node;
    VARIANT element{};
    if (SUCCEEDED(
            ::AccessibleObjectFromEvent(window, object, child, node.object.Receive(), &element)) &&
        element.vt == VT_I4) {
      node.child = element.lVal;
      heard_.emplace_back(window, Ask(node));
    }
  }

  static inline std::vector<std::pair<HWND, Answers>> heard_;
  HWINEVENTHOOK hook_ = nullptr;
};

class AccessibleWindow : public PenplotWindow {
 protected:
  void SetUp() override {
    ASSERT_TRUE(com_.Started());
    ASSERT_TRUE(alerts_.Hooked());
    Start();
    ASSERT_TRUE(ButtonHasTheFocus());
    ASSERT_HRESULT_SUCCEEDED(::AccessibleObjectFromWindow(
        form_, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(client_.Receive())));
    ASSERT_TRUE(client_);
  }

  // The client area's children as AccessibleChildren gives them: objects of
  // their own, or elements of the client area's object.
  std::vector<Node> Children() {
    LONG count = 0;
    EXPECT_HRESULT_SUCCEEDED(client_->get_accChildCount(&count));
    std::vector<VARIANT> children(count + 1);
    LONG got = 0;
    EXPECT_EQ(::AccessibleChildren(client_.get(), 0, count + 1, children.data(), &got), S_FALSE)
        << "more children than it counts";
    std::vector<Node> nodes;
    for (LONG k = 0; k < got; ++k) {
      if (children[k].vt == VT_DISPATCH) {
        Node node;
        children[k].pdispVal->QueryInterface(__uuidof(IAccessible),
                                             reinterpret_cast<void**>(node.object.Receive()));
        children[k].pdispVal->Release();
        nodes.push_back(node);
      } else {
        EXPECT_EQ(children[k].vt, VT_I4);
        nodes.push_back({client_, children[k].lVal});
      }
    }
    return nodes;
  }

  RECT ButtonOnScreen() const {
    RECT button{};
    ::GetWindowRect(button_, &button);
    return button;
  }

  ComApartment com_;
  AlertEvents alerts_;  // from before the start: the words it starts with are no news
  winkit::ComPtr<IAccessible> client_;
};

// Each child as it must read before a press and after it.
struct Expected {
  const char* what;
  VARTYPE type;  // an object of its own (VT_DISPATCH) or an element (VT_I4)
  LONG role;
  std::wstring name, description, defaultAction;
};

TEST_F(AccessibleWindow, ReadsAsItsCaptionWithAButtonAndAPictureThatSaysWhatItShows) {
  const Answers client = Ask({client_, CHILDID_SELF});
  EXPECT_EQ(client.role, ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(client.name, kCaption);

  const winkit::AccessibleText empty = plot::DescribeNoPlot(),
                               drawn = plot::DescribeFunctionPlot(kPictureWidth, kPictureHeight);
  // In the order the form makes its controls: those in the tab order first.
  const Expected before[] = {
      {"button", VT_DISPATCH, ROLE_SYSTEM_PUSHBUTTON, kButtonCaption, L"", L"Press"},
      {"picture", VT_I4, ROLE_SYSTEM_GRAPHIC, Wide(empty.name), Wide(empty.description), L""}};
  const RECT places[] = {ButtonOnScreen(), PictureOnScreen()};
  std::vector<Node> children = Children();
  ASSERT_EQ(children.size(), std::size(before));
  for (size_t k = 0; k < children.size(); ++k) {
    SCOPED_TRACE(before[k].what);
    EXPECT_EQ(children[k].child == CHILDID_SELF ? VT_DISPATCH : VT_I4, before[k].type);
    const Answers answers = Ask(children[k]);
    EXPECT_EQ(answers.role, before[k].role);
    EXPECT_EQ(answers.name, before[k].name);
    if (before[k].type == VT_I4) {
      EXPECT_EQ(answers.description, before[k].description);
    }
    EXPECT_EQ(answers.defaultAction, before[k].defaultAction);
    EXPECT_EQ(Describe(answers.place), Describe(places[k]));
  }
  const Node button = children[0], picture = children[1];

  // A point of the picture is found to be the picture.
  const RECT area = PictureOnScreen();
  VARIANT hit{};
  EXPECT_HRESULT_SUCCEEDED(
      client_->accHitTest((area.left + area.right) / 2, (area.top + area.bottom) / 2, &hit));
  EXPECT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, picture.child);

  // The button's default action presses it: the plot is drawn, and the
  // picture's new words are announced, as its name's and description's
  // changes and, for readers that voice those only of the focus, as one
  // alert that reads as the picture now does.
  ChangeEvents events(program_->Id(), form_, picture.child);
  ASSERT_TRUE(events.Hooked());
  EXPECT_HRESULT_SUCCEEDED(button.object->accDoDefaultAction(ChildId(CHILDID_SELF)));
  EXPECT_TRUE(PictureShows(GdiReferencePlot(kPictureWidth, kPictureHeight, 96),
                           L"penplot-by-default-action"));
  EXPECT_TRUE(WaitUntil([&] { return events.BothSeen() && !AlertEvents::Heard(form_).empty(); },
                        kTreePatience))
      << ChangeEvents::Names() << " name and " << ChangeEvents::Descriptions()
      << " description changes, " << AlertEvents::Heard(form_).size() << " alerts";
  EXPECT_EQ(ChangeEvents::Names(), 1);
  EXPECT_EQ(ChangeEvents::Descriptions(), 1);
  // One alert: for the press, none for the words the window started with.
  ASSERT_EQ(AlertEvents::Heard(form_).size(), 1u);
  const Answers alert = AlertEvents::Heard(form_).front();
  EXPECT_EQ(alert.role, ROLE_SYSTEM_ALERT);
  EXPECT_EQ(alert.name, Wide(drawn.name));
  EXPECT_EQ(alert.description, Wide(drawn.description));
  EXPECT_EQ(Describe(alert.place), Describe(PictureOnScreen()));
  // Heard, not walked: the children are the two controls still.
  EXPECT_EQ(Children().size(), std::size(before));

  const Answers after = Ask(picture);
  EXPECT_EQ(after.role, ROLE_SYSTEM_GRAPHIC);
  EXPECT_EQ(after.name, Wide(drawn.name));
  EXPECT_EQ(after.description, Wide(drawn.description));
  EXPECT_EQ(Describe(after.place), Describe(area));
}

}  // namespace
