// Tasks that call a member function of a reference-counted object with
// copies of the arguments given when the task was made.
#ifndef CEF_INCLUDE_CEF_RUNNABLE_H_
#define CEF_INCLUDE_CEF_RUNNABLE_H_

#include <tuple>
#include <type_traits>
#include <utility>

#include "include/cef_task.h"

template <class T, class Method, class... Args>
class CefRunnableMethod : public CefTask {
 public:
  CefRunnableMethod(T* object, Method method, Args... args)
      : object_(object), method_(method), args_(std::move(args)...) {}

  void Execute() override {
    std::apply([this](auto&... a) { ((*object_).*method_)(a...); }, args_);
  }

 private:
  CefRefPtr<T> object_;
  Method method_;
  std::tuple<Args...> args_;

  IMPLEMENT_REFCOUNTING(CefRunnableMethod);
};

template <class T, class R, class... Params, class... Args>
CefRefPtr<CefTask> NewCefRunnableMethod(T* object, R (T::*method)(Params...), const Args&... args) {
  typedef CefRunnableMethod<T, R (T::*)(Params...), std::decay_t<Args>...> Task;
  return new Task(object, method, args...);
}

#endif  // CEF_INCLUDE_CEF_RUNNABLE_H_
