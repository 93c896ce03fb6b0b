// SPDX-License-Identifier: GPL-3.0-or-later
// A named call from a lower layer into a higher one, installed at start-up by the owner.
#pragma once

#include <functional>
#include <utility>

namespace flumox {

// Reports a hook called before its owner installed it: one line on standard error, then a
// run-time error (object not set) naming the hook, which the caller's guard logs.
[[noreturn]] void HookNotInstalled(const char* name);

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
 public:
  explicit Hook(const char* name) : name_(name) {}

  Hook& operator=(std::function<R(Args...)> routine) {
    routine_ = std::move(routine);
    return *this;
  }
  bool Installed() const { return static_cast<bool>(routine_); }
  const char* Name() const { return name_; }

  R operator()(Args... args) const {
    if (!routine_) HookNotInstalled(name_);
    return routine_(std::forward<Args>(args)...);
  }

 private:
  const char* name_;
  std::function<R(Args...)> routine_;
};

}  // namespace flumox
