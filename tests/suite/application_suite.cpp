// The application object's promises on every platform: a form once built is
// always owned, even when memory runs out right after, and each form's
// global reference is cleared as the application destroys the form.
#include <gtest/gtest.h>

#include <new>

#include "tests/suite/failing_allocation.h"
#include "tests/suite/form_loading.h"

namespace suite {
namespace {

int formsAlive = 0;
bool failAfterBuilding = false;

class TCountedForm : public TTestForm {
 public:
  explicit TCountedForm(TApplication& owner) : TTestForm(owner, L"TGOOD") {
    ++formsAlive;
    // The constructor's last step: whatever allocates after it fails.
    if (failAfterBuilding)
      FailNextAllocation();
  }
  ~TCountedForm() override { --formsAlive; }
};

class ApplicationPromises : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(OpenWindowSystem()) << "no window system"; }
  void SetUp() override { formsAlive = 0; }
};

TEST_F(ApplicationPromises, AFormOnceBuiltIsOwnedEvenWhenMemoryRunsOutRightAfter) {
  TCountedForm* reference = nullptr;
  {
    TApplication application;
    failAfterBuilding = true;
    try {
      application.CreateForm(reference);
    } catch (const std::bad_alloc&) {
    }
    CancelAllocationFailure();
    failAfterBuilding = false;
    // Either owned, its reference set, or destroyed again: never left over.
    EXPECT_EQ(formsAlive, reference ? 1 : 0);
  }
  EXPECT_EQ(formsAlive, 0);
}

TEST_F(ApplicationPromises, ClearsEachFormsReferenceAsItDestroysTheForm) {
  TCountedForm* first = nullptr;
  TCountedForm* second = nullptr;
  {
    TApplication application;
    application.CreateForm(first);
    application.CreateForm(second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(application.MainForm(), first);
  }
  EXPECT_EQ(formsAlive, 0);
  EXPECT_EQ(first, nullptr) << "dangles";
  EXPECT_EQ(second, nullptr) << "dangles";
}

}  // namespace
}  // namespace suite
