// GoogleTest wants std::mutex and std::condition_variable, which libstdc++'s
// win32 thread model (the one the program is built with, so that it carries no
// threads library) lacks before GCC 13. This supplies both from Windows' own
// slim locks, for the test programs only.
#pragma once

#include <mutex>

#if !defined(_GLIBCXX_HAS_GTHREADS)
// Included ahead of everything: <windows.h> set up as the program has it.
#include "../../winkit/win32/win32_api.h"

namespace std {

class mutex {
 public:
  mutex() = default;
  mutex(const mutex&) = delete;
  mutex& operator=(const mutex&) = delete;
  void lock() { AcquireSRWLockExclusive(&lock_); }
  bool try_lock() { return TryAcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }
  PSRWLOCK native_handle() { return &lock_; }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

class condition_variable {
 public:
  condition_variable() = default;
  condition_variable(const condition_variable&) = delete;
  condition_variable& operator=(const condition_variable&) = delete;
  void notify_one() { WakeConditionVariable(&variable_); }
  void notify_all() { WakeAllConditionVariable(&variable_); }
  void wait(unique_lock<mutex>& lock) {
    SleepConditionVariableSRW(&variable_, lock.mutex()->native_handle(), INFINITE, 0);
  }
  template <typename Predicate>
  void wait(unique_lock<mutex>& lock, Predicate ready) {
    while (!ready())
      wait(lock);
  }

 private:
  CONDITION_VARIABLE variable_ = CONDITION_VARIABLE_INIT;
};

}  // namespace std
#endif
