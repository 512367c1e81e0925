// Reference counting shared by every object that crosses the engine boundary.
#ifndef CEF_INCLUDE_CEF_BASE_H_
#define CEF_INCLUDE_CEF_BASE_H_

#include <atomic>
#include <cstddef>

#include "include/internal/cef_string.h"
#include "include/internal/cef_types_wrappers.h"

// Every engine-facing interface derives virtually from CefBase, so an object
// that implements several of them has one count.
class CefBase {
 public:
  virtual void AddRef() const = 0;
  virtual bool Release() const = 0;
  virtual bool HasOneRef() const = 0;

 protected:
  virtual ~CefBase() {}
};

// An atomic reference count; any thread may change it.
class CefRefCount {
 public:
  CefRefCount() : count_(0) {}
  void AddRef() const { count_.fetch_add(1, std::memory_order_relaxed); }
  // True when this call released the last reference.
  bool Release() const { return count_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  bool HasOneRef() const { return count_.load(std::memory_order_acquire) == 1; }

 private:
  mutable std::atomic<int> count_;
};

#define IMPLEMENT_REFCOUNTING(ClassName)                       \
 public:                                                       \
  void AddRef() const override { ref_count_.AddRef(); }        \
  bool Release() const override {                              \
    if (ref_count_.Release()) {                                \
      delete static_cast<const ClassName*>(this);              \
      return true;                                             \
    }                                                          \
    return false;                                              \
  }                                                            \
  bool HasOneRef() const override { return ref_count_.HasOneRef(); } \
                                                               \
 private:                                                      \
  CefRefCount ref_count_

// A strong reference to a reference-counted engine object.
template <class T>
class CefRefPtr {
 public:
  typedef T element_type;

  CefRefPtr() : ptr_(nullptr) {}
  CefRefPtr(std::nullptr_t) : ptr_(nullptr) {}
  CefRefPtr(T* p) : ptr_(p) {
    if (ptr_) ptr_->AddRef();
  }
  CefRefPtr(const CefRefPtr& r) : CefRefPtr(r.ptr_) {}
  template <typename U>
  CefRefPtr(const CefRefPtr<U>& r) : CefRefPtr(r.get()) {}
  CefRefPtr(CefRefPtr&& r) noexcept : ptr_(r.ptr_) { r.ptr_ = nullptr; }
  ~CefRefPtr() {
    if (ptr_) ptr_->Release();
  }

  T* get() const { return ptr_; }
  operator T*() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  T* operator->() const { return ptr_; }

  CefRefPtr& operator=(T* p) {
    // The new reference is taken before the old one goes.
    if (p) p->AddRef();
    T* old = ptr_;
    ptr_ = p;
    if (old) old->Release();
    return *this;
  }
  CefRefPtr& operator=(const CefRefPtr& r) { return *this = r.ptr_; }
  template <typename U>
  CefRefPtr& operator=(const CefRefPtr<U>& r) { return *this = r.get(); }
  CefRefPtr& operator=(CefRefPtr&& r) noexcept {
    if (this != &r) {
      T* old = ptr_;
      ptr_ = r.ptr_;
      r.ptr_ = nullptr;
      if (old) old->Release();
    }
    return *this;
  }
  CefRefPtr& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

  void swap(CefRefPtr& r) {
    T* p = ptr_;
    ptr_ = r.ptr_;
    r.ptr_ = p;
  }

 private:
  T* ptr_;
};

#endif  // CEF_INCLUDE_CEF_BASE_H_
