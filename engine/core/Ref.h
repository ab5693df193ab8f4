#pragma once
// Intrusive reference counting. A new object starts with one reference, owned by
// the RefPtr that the factory returns; containers and parents retain what they hold.
#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release()
    {
        if (--refCount_ == 0)
            delete this;
    }
    int refCount() const { return refCount_; }

private:
    int refCount_ = 1;
};

// Owning smart pointer for Ref objects. adopt() takes over the initial reference of
// a freshly made object; the constructor from a raw pointer retains.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p)
    {
        if (p_)
            p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get()))
    {}
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(static_cast<T*>(o.leak()))
    {}
    ~RefPtr()
    {
        if (p_)
            p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }

    static RefPtr adopt(T* p)
    {
        RefPtr r;
        r.p_ = p;
        return r;
    }
    // Gives up ownership without releasing.
    T* leak() { return std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

// Makes a new T, runs its init(args...) and returns it, or null when init fails.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args)
{
    RefPtr<T> r = RefPtr<T>::adopt(new (std::nothrow) T());
    if (r && !r->init(std::forward<Args>(args)...))
        return nullptr;
    return r;
}

// The same for a set-up of another name, or a constructor only T reaches: adopts `fresh` (the
// caller's `new (std::nothrow) T()`) and runs (fresh->*init)(args...); null when `fresh` is
// null or the set-up returns false.
template <class T, class Init, class... Args>
RefPtr<T> adoptInit(T* fresh, Init init, Args&&... args)
{
    RefPtr<T> r = RefPtr<T>::adopt(fresh);
    if (r && !(r.get()->*init)(std::forward<Args>(args)...))
        return nullptr;
    return r;
}

// Logs an index past the end of a RefVector (kept out of line so this header stays small).
void refVectorOutOfRange(std::size_t index, std::size_t size);

// A vector that holds a reference to each element.
template <class T>
class RefVector {
public:
    using Storage = std::vector<RefPtr<T>>;

    void append(T* v) { items_.emplace_back(v); }
    void insert(std::size_t i, T* v) { items_.insert(items_.begin() + static_cast<long>(i), RefPtr<T>(v)); }
    void erase(std::size_t i) { items_.erase(items_.begin() + static_cast<long>(i)); }
    void removeItem(T* v)
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == v) {
                erase(i);
                return;
            }
    }
    void removeLast() { items_.pop_back(); }
    // Removes the first n elements (all of them when there are fewer).
    void removeFirst(std::size_t n)
    {
        items_.erase(items_.begin(), items_.begin() + static_cast<long>(std::min(n, items_.size())));
    }
    void clear() { items_.clear(); }
    // Checked like std::vector::at, but without throwing: an index past the end logs one
    // line and gives null.
    T* at(std::size_t i) const { return i < items_.size() ? items_[i].get() : outOfRange(i); }
    T* front() const { return items_.front().get(); }
    T* back() const { return items_.back().get(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(T* v) const
    {
        for (auto& p : items_)
            if (p.get() == v)
                return true;
        return false;
    }
    typename Storage::const_iterator begin() const { return items_.begin(); }
    typename Storage::const_iterator end() const { return items_.end(); }

private:
    T* outOfRange(std::size_t i) const
    {
        refVectorOutOfRange(i, items_.size());
        return nullptr;
    }
    Storage items_;
};

// A reference-counted list of Ref objects, for records shared between owners.
template <class T>
class RefList : public Ref, public RefVector<T> {
public:
    bool init() { return true; }
    static RefPtr<RefList> create() { return makeRef<RefList>(); }
};

} // namespace eng
